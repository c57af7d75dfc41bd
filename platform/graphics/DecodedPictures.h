// Pictures decoded ahead: a worker thread decodes the JPEGs of a resource table while the program
// starts its display, and a TJPEGImage loaded from one of them takes the pixels instead of decoding.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Resources.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// While it lives, one worker thread decodes every JPEG of its table (the raw-data and the
// controls' resources that start with a JPEG's start-of-image marker), in the table's order, and
// keeps each picture that decodes without error. A picture is handed out once, to the first
// TJPEGImage loaded from exactly that resource's bytes (same address and size):
//  - decoded: it takes the pixels;
//  - being decoded: it waits for the worker, then takes the pixels, or decodes itself if the
//    worker failed;
//  - not begun yet, failed, or handed out before: it decodes itself, as without this object, so a
//    damaged picture fails where and how it always does. The worker then skips a picture not begun.
// The table must outlive this object, and this object every load on another thread than its own.
// Of several alive, the newest is asked. The program makes one right after installing its resources.
class DecodedPictures {
public:
    // Decodes a whole JPEG held in memory; throws when it cannot.
    using Decoder = std::function<TBitmap(std::span<const std::uint8_t>)>;

    explicit DecodedPictures(std::span<const ResourceEntry> table);
    // With another decoder in place of libjpeg's (tests hold the worker inside a picture with it).
    DecodedPictures(std::span<const ResourceEntry> table, Decoder decode);
    // Lets the worker finish the picture it is on, skips the rest, and joins it.
    ~DecodedPictures();
    DecodedPictures(const DecodedPictures&) = delete;
    DecodedPictures& operator=(const DecodedPictures&) = delete;

    // The decoded pixels of exactly these bytes from the newest living object, by the rules above;
    // nothing when none lives or the bytes are none of its pictures.
    static std::optional<TBitmap> Take(std::span<const std::uint8_t> bytes);

private:
    enum class State { Waiting, Decoding, Decoded, Failed, Taken };
    struct Entry {
        std::span<const std::uint8_t> Bytes;
        State Now = State::Waiting;
        TBitmap Pixels;
    };

    void Work();
    std::optional<TBitmap> TakeOwn(std::span<const std::uint8_t> bytes);

    Decoder m_decode;
    std::mutex m_mutex;
    std::condition_variable m_changed;  // an entry left Decoding
    std::vector<Entry> m_entries;       // guarded by m_mutex, as is m_stopping
    bool m_stopping = false;
    DecodedPictures* m_previous = nullptr;
    std::thread m_worker;  // last: it starts once everything above is in place
};
