// JPEG pictures: decoded sizes and colours, drawing, and the exact errors of broken data.
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A smooth picture that JPEG keeps close to the original.
TBitmap Gradient(int width, int height)
{
    TBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = ColorRGB(std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height), 128);
    return picture;
}

void Load(TJPEGImage& image, const Bytes& bytes)
{
    TMemoryStream stream(bytes);
    image.LoadFromStream(stream);
}

std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

// The same file with another size in its frame header (SOF0): after the marker, the segment
// length and the sample precision come the height and the width, big-endian.
Bytes WithDeclaredSize(Bytes jpeg, int width, int height)
{
    const std::uint8_t frame[] = {0xFF, 0xC0};
    const auto at = std::search(jpeg.begin(), jpeg.end(), std::begin(frame), std::end(frame)) + 5;
    const std::uint8_t size[] = {std::uint8_t(height >> 8), std::uint8_t(height), std::uint8_t(width >> 8),
        std::uint8_t(width)};
    std::copy(std::begin(size), std::end(size), at);
    return jpeg;
}

TEST(JpegImage, DecodesToExactlyTheStoredSize)
{
    struct Case {
        TSize size;
        bool halfResolutionColour;
    };
    const Case cases[] = {{{1, 1}, false}, {{13, 13}, false}, {{17, 9}, false}, {{578, 354}, false},
        {{720, 540}, false}, {{361, 361}, true}, {{17, 9}, true}, {{1, 1}, true}};
    for (const auto& [size, halfResolutionColour] : cases) {
        SCOPED_TRACE(::testing::Message()
            << size.Width << " x " << size.Height << (halfResolutionColour ? ", half-resolution colour" : ""));
        TJPEGImage image;
        Load(image, EncodeJpeg(Gradient(size.Width, size.Height), 95, halfResolutionColour));
        EXPECT_EQ(image.Width(), size.Width);
        EXPECT_EQ(image.Height(), size.Height);
        EXPECT_EQ(image.Decoded().Width(), size.Width);
        EXPECT_EQ(image.Decoded().Height(), size.Height);
    }
}

TEST(JpegImage, DecodedColoursAreTheEncodedOnes)
{
    // Flat 8 x 8 blocks, one per JPEG block, so no edge rings: each colour comes back within
    // rounding, and red, green and blue are not swapped.
    const TColor colours[] = {ColorRGB(0x20, 0x2D, 0x72), clWhite, clBlack, ColorRGB(200, 40, 10),
        ColorRGB(128, 128, 128)};
    constexpr int count = int(std::size(colours));
    TBitmap picture(8 * count, 8);
    for (int i = 0; i < count; ++i)
        picture.Canvas()->FillRect(Bounds(8 * i, 0, 8, 8), colours[i]);

    TJPEGImage image;
    Load(image, EncodeJpeg(picture, 100));
    const TBitmap& decoded = image.Decoded();
    for (int y = 0; y < decoded.Height(); ++y)
        for (int x = 0; x < decoded.Width(); ++x) {
            const TColor want = colours[x / 8];
            const TColor got = decoded.ScanLine(y)[x];
            EXPECT_LE(std::abs(RedOf(got) - RedOf(want)), 2) << x << "," << y;
            EXPECT_LE(std::abs(GreenOf(got) - GreenOf(want)), 2) << x << "," << y;
            EXPECT_LE(std::abs(BlueOf(got) - BlueOf(want)), 2) << x << "," << y;
        }
}

TEST(JpegImage, DrawsUnscaledAtAPointClippedToTheTarget)
{
    TBitmap picture(16, 16, clBlack);
    TJPEGImage image;
    Load(image, EncodeJpeg(picture, 100));

    TBitmap target(20, 20, clWhite);
    target.Canvas()->Draw(10, -4, image);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool covered = x >= 10 && y < 12;
            EXPECT_EQ(target.Canvas()->Pixel(x, y), covered ? image.Decoded().ScanLine(y + 4)[x - 10] : clWhite)
                << x << "," << y;
        }
}

TEST(JpegImage, BrokenDataGivesTheDecodersMessageNumberAndPrintsNothing)
{
    const Bytes good = EncodeJpeg(Gradient(64, 48));
    const std::uint8_t startOfScan[] = {0xFF, 0xDA};
    const auto scan = std::search(good.begin(), good.end(), std::begin(startOfScan), std::end(startOfScan));
    Bytes noise(300);
    std::uint32_t seed = 12345;
    for (auto& byte : noise)
        byte = std::uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    noise[0] = 0x37;
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0,
        0, 1, 8, 2, 0, 0, 0};

    struct Case {
        const char* name;
        Bytes bytes;
        int code;
    };
    const Case cases[] = {
        {"empty stream", {}, JpegErrorEmptyInput()},
        {"random bytes", noise, JpegErrorNotAJpegFile()},
        {"PNG", png, JpegErrorNotAJpegFile()},
        {"cut after the start marker", Bytes(good.begin(), good.begin() + 2), JpegErrorNoImage()},
        {"cut before the scan", Bytes(good.begin(), scan), JpegErrorScanMissing()},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImage image;
        EXPECT_EQ(ErrorOf([&] { Load(image, c.bytes); }), JpegError(c.code));
        EXPECT_TRUE(image.Empty());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(JpegImage, ADeclaredSizeAboveTheBoundIsRefusedBeforeAnythingIsAllocated)
{
    // Every case declares more than 2^25 pixels in a file of a few hundred bytes at most; were
    // the size believed, the picture would ask for up to 16 GiB before decoding a row.
    const Bytes tiny = EncodeJpeg(Gradient(16, 16));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"the fuzzer's size, 15108 x 65378", WithDeclaredSize(tiny, 15108, 65378)},
        {"the largest libjpeg reads, 65500 x 65500", WithDeclaredSize(tiny, 65500, 65500)},
        {"one column over, 8193 x 4096", WithDeclaredSize(tiny, 8193, 4096)},
        {"one row over, 4096 x 8193", WithDeclaredSize(tiny, 4096, 8193)},
        {"a long strip, 65500 x 513", WithDeclaredSize(tiny, 65500, 513)},
        {"a header alone, 15108 x 65378", HeaderOnlyJpeg(15108, 65378)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImage image;
        Load(image, tiny);
        ASSERT_EQ(ErrorOf([&] { Load(image, c.bytes); }), JpegError(JpegErrorImageTooBig()));
        // A refused file leaves the image as it was.
        EXPECT_EQ(image.Width(), 16);
        EXPECT_EQ(image.Height(), 16);
        EXPECT_EQ(image.Decoded().Width(), 16);
    }

    // The bound itself still loads: its header is all that is read here.
    TJPEGImage atTheBound;
    Load(atTheBound, WithDeclaredSize(tiny, 8192, 4096));
    EXPECT_EQ(atTheBound.Width(), 8192);
    EXPECT_EQ(atTheBound.Height(), 4096);
}

TEST(JpegImage, APictureOfAJpegThatFailsToDecodeStaysAsItWas)
{
    // Both JPEGs' headers read; their pixels cannot be had.
    struct Case {
        const char* what;
        Bytes jpeg;
        int error;
    };
    const Case cases[] = {
        {"sampling the decoder cannot upsample", HeaderOnlyJpeg(640, 480), JpegErrorFractionalSampling()},
        {"a colour space with no RGB form", EncodeCmykJpeg(16, 8), JpegErrorNoConversion()},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.what);
        TJPEGImage image;
        Load(image, broken.jpeg);
        EXPECT_GT(image.Width(), 0);

        TPicture picture;
        picture.Assign(TBitmap(3, 2, clRed));
        int changes = 0;
        picture.SetOnChange([&](const TRect&) { ++changes; });
        EXPECT_EQ(ErrorOf([&] { picture.Assign(image); }), JpegError(broken.error));
        EXPECT_EQ(*picture.Bitmap(), TBitmap(3, 2, clRed));
        EXPECT_EQ(changes, 0);
    }
}

TEST(JpegImage, ReadsFromTheStreamsPositionOn)
{
    // A JPEG stored after other bytes, the stream already moved past them.
    const TBitmap picture(16, 8, ColorRGB(200, 40, 10));
    const Bytes jpeg = EncodeJpeg(picture, 100);
    Bytes stored = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 0xFF, 0xD8, 0xFF};
    const std::size_t start = stored.size();
    stored.insert(stored.end(), jpeg.begin(), jpeg.end());

    TMemoryStream stream(stored);
    stream.SetPosition(start);
    TJPEGImage image;
    image.LoadFromStream(stream);
    EXPECT_EQ(image.Width(), 16);
    EXPECT_EQ(image.Height(), 8);
    EXPECT_EQ(stream.Position(), stored.size());
    TJPEGImage fromStart;
    Load(fromStart, jpeg);
    EXPECT_EQ(image.Decoded(), fromStart.Decoded());
}

TEST(JpegImage, AFatalErrorWhileDecodingFailsTheDrawing)
{
    TJPEGImage image;
    Load(image, EncodeCmykJpeg(16, 8));
    EXPECT_EQ(image.Width(), 16);

    TBitmap target(16, 8, clWhite);
    const TBitmap before = target;
    EXPECT_EQ(ErrorOf([&] { target.Canvas()->Draw(0, 0, image); }), JpegError(JpegErrorNoConversion()));
    EXPECT_EQ(target, before);
    // The failure is not kept: asking again decodes again and fails the same way.
    EXPECT_EQ(ErrorOf([&] { image.Decoded(); }), JpegError(JpegErrorNoConversion()));
}

TEST(JpegImage, DataCutInsideTheScanDecodesWithoutAWord)
{
    // The decoder only warns about missing scan data and fills the rest in; warnings are ignored.
    const TBitmap picture = Gradient(64, 64);
    const Bytes whole = EncodeJpeg(picture);
    TJPEGImage complete;
    Load(complete, whole);

    ::testing::internal::CaptureStderr();
    TJPEGImage cut;
    Load(cut, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() * 3 / 4)));
    EXPECT_EQ(ErrorOf([&] { cut.Decoded(); }), "no error");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(cut.Decoded().Width(), 64);
    EXPECT_EQ(cut.Decoded().Height(), 64);
    EXPECT_TRUE(std::equal(cut.Decoded().ScanLine(0), cut.Decoded().ScanLine(0) + 64, complete.Decoded().ScanLine(0)));
}

}  // namespace
