// The worker that decodes the program's JPEGs ahead, and the hand-over of its pictures.
#include "platform/graphics/DecodedPictures.h"

#include "platform/graphics/JPEGImage.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// Set and cleared only by the thread that makes and ends the objects.
DecodedPictures* g_newest = nullptr;

bool HoldsJpeg(const ResourceEntry& entry)
{
    const bool kind = entry.Kind == ResourceKind::RcData || entry.Kind == ResourceKind::Form;
    return kind && entry.Bytes.size() >= 2 && entry.Bytes[0] == 0xFF && entry.Bytes[1] == 0xD8;
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return a.data() == b.data() && a.size() == b.size();
}

}  // namespace

DecodedPictures::DecodedPictures(std::span<const ResourceEntry> table) : DecodedPictures(table, DecodeJpeg) {}

DecodedPictures::DecodedPictures(std::span<const ResourceEntry> table, Decoder decode) : m_decode(std::move(decode))
{
    // A picture listed twice under two names is decoded once, for the first load of it.
    for (const ResourceEntry& entry : table) {
        const auto listed = [&](const Entry& e) { return SameBytes(e.Bytes, entry.Bytes); };
        if (HoldsJpeg(entry) && std::none_of(m_entries.begin(), m_entries.end(), listed))
            m_entries.push_back({entry.Bytes, State::Waiting, {}});
    }
    m_previous = g_newest;
    g_newest = this;
    // Without a thread every picture stays waiting and is decoded where it is asked for.
    try {
        m_worker = std::thread(&DecodedPictures::Work, this);
    } catch (const std::system_error&) {
    }
}

DecodedPictures::~DecodedPictures()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    if (m_worker.joinable())
        m_worker.join();
    g_newest = m_previous;
}

void DecodedPictures::Work()
{
    // Entries are neither added nor removed once the worker runs, so an index stays valid; only
    // their fields are guarded.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::span<const std::uint8_t> bytes;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            if (m_entries[i].Now != State::Waiting)
                continue;
            m_entries[i].Now = State::Decoding;
            bytes = m_entries[i].Bytes;
        }
        std::optional<TBitmap> pixels;
        // Whatever goes wrong is left for the load that asks for this picture to meet again, in
        // its place, with its message; nothing may leave the thread.
        try {
            pixels.emplace(m_decode(bytes));
        } catch (...) {
        }
        {
            const std::lock_guard lock(m_mutex);
            m_entries[i].Now = pixels ? State::Decoded : State::Failed;
            if (pixels)
                m_entries[i].Pixels = std::move(*pixels);
        }
        m_changed.notify_all();
    }
}

std::optional<TBitmap> DecodedPictures::Take(std::span<const std::uint8_t> bytes)
{
    return g_newest ? g_newest->TakeOwn(bytes) : std::nullopt;
}

std::optional<TBitmap> DecodedPictures::TakeOwn(std::span<const std::uint8_t> bytes)
{
    std::unique_lock lock(m_mutex);
    for (Entry& entry : m_entries) {
        if (!SameBytes(entry.Bytes, bytes))
            continue;
        m_changed.wait(lock, [&] { return entry.Now != State::Decoding; });
        const State was = entry.Now;
        entry.Now = State::Taken;
        if (was != State::Decoded)
            return std::nullopt;
        return std::move(entry.Pixels);
    }
    return std::nullopt;
}
