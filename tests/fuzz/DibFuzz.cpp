// Fuzzes the reader of device-independent bitmaps, as the sprite is stored. A refused DIB leaves
// the bitmap as it was, reports no change and says "Bitmap image is not valid".
#include "tests/fuzz/FuzzCheck.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Exception.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::span<const std::uint8_t> sprite = ProgramPicture("Robal", ResourceKind::Bitmap);
    TBitmap bitmap;
    bitmap.LoadFromDib(sprite);
    const TBitmap before = bitmap;
    int changes = 0;
    bitmap.SetOnChange([&](const TRect&) { ++changes; });
    try {
        bitmap.LoadFromDib({data, size});
    } catch (const Exception& error) {
        Require(error.Message() == "Bitmap image is not valid", "a refused DIB says Bitmap image is not valid");
        Require(bitmap == before, "a refused DIB leaves the bitmap as it was");
        Require(changes == 0, "a refused DIB reports no change");
        return 0;
    }
    // Three bytes a pixel after a 40-byte header: a DIB cannot hold more pixels than that.
    const std::uint64_t pixels = std::uint64_t(bitmap.Width()) * std::uint64_t(bitmap.Height());
    Require(bitmap.Width() > 0 && bitmap.Height() > 0 && 40 + 3 * pixels <= size,
        "a DIB that loads holds every pixel of its size");
    Require(changes == 1, "a DIB that loads reports one change");
    return 0;
}
