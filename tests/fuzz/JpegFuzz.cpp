// Fuzzes the JPEG picture: reading the header, decoding, and an image control's picture taking it.
// A refused file leaves the image and the picture as they were and says "JPEG error #<n>".
#include "tests/fuzz/FuzzCheck.h"

#include "platform/graphics/Exception.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Stream.h"

#include <cstdint>
#include <string>

namespace {

// Pictures above a megapixel are read but not decoded: every header the bound lets through
// would decode, only slowly, and the fuzzer would spend its time filling large bitmaps.
constexpr std::int64_t MaxDecodedPixels = std::int64_t(1) << 20;

bool IsJpegError(const Exception& error) { return error.Message().starts_with("JPEG error #"); }

void Load(TJPEGImage& image, std::span<const std::uint8_t> bytes)
{
    TMemoryStream stream(bytes);
    image.LoadFromStream(stream);
}

// The program's smallest JPEG, decoded once: the state a refused file must leave in place.
struct Reference {
    std::span<const std::uint8_t> Bytes = ProgramPicture("Image1", ResourceKind::Form);
    TBitmap Decoded = [this] {
        TJPEGImage image;
        Load(image, Bytes);
        return image.Decoded();
    }();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Reference reference;
    TJPEGImage image;
    Load(image, reference.Bytes);
    try {
        Load(image, {data, size});
    } catch (const Exception& error) {
        Require(IsJpegError(error), "a refused JPEG says JPEG error #<n>");
        Require(image.Width() == reference.Decoded.Width() && image.Height() == reference.Decoded.Height(),
            "a refused JPEG leaves the image's size as it was");
        Require(image.Decoded() == reference.Decoded, "a refused JPEG leaves the image's pixels as they were");
        return 0;
    }
    const std::int64_t pixels = std::int64_t(image.Width()) * image.Height();
    Require(image.Width() > 0 && image.Height() > 0 && pixels <= std::int64_t(1) << 25,
        "a JPEG that loads has a size within the bound");
    if (pixels > MaxDecodedPixels)
        return 0;

    TPicture picture;
    picture.Assign(reference.Decoded);
    try {
        picture.Assign(image);
    } catch (const Exception& error) {
        Require(IsJpegError(error), "a JPEG that fails to decode says JPEG error #<n>");
        Require(*picture.Bitmap() == reference.Decoded, "a JPEG that fails to decode leaves the picture as it was");
        return 0;
    }
    Require(picture.Width() == image.Width() && picture.Height() == image.Height(),
        "a decoded JPEG has the size its header declares");
    Require(*picture.Bitmap() == image.Decoded(), "the picture holds the decoded pixels");
    return 0;
}
