// The icon reader: an ICO file's 8-bit palette image to ARGB pixels, and the files it refuses.
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/Icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Written 0xRRGGBB, so an opaque pixel reads in the ARGB checks as the same value with 0xFF on
// top: Red, 0xFF0000, comes back as 0xFFFF0000.
constexpr TColor Red = 0xFF0000;
constexpr TColor Green = 0x00FF00;
constexpr TColor White = 0xFFFFFF;

// A 16 x 16 all-white image first, then the 32 x 32 one: red, with a white top row and a
// transparent left column of four pixels.
Bytes ProgramIcon()
{
    const Bytes small = IconImage(
        16, {White}, [](int, int) { return 0; }, [](int, int) { return false; });
    // Index 0 is red and index 1 white; no pixel uses the third entry.
    const Bytes large = IconImage(
        32, {Red, White, Green}, [](int, int y) { return y == 0 ? 1 : 0; }, [](int x, int) { return x < 4; });
    return IconFile({{16, small}, {32, large}});
}

// Where the 32 x 32 image of ProgramIcon() starts: the directory's second offset.
std::size_t LargeImageAt(const Bytes& file) { return file[6 + 16 + 12] | std::size_t(file[6 + 16 + 13]) << 8; }

TEST(Icon, ThePaletteImageOf32PixelsBecomesArgbWithItsMaskAsTransparency)
{
    TIcon icon;
    icon.LoadFromBytes(ProgramIcon());
    // Asserted, not expected: the lookups below reach index 31 * 32 + 31 = 1023, which a smaller
    // image would not hold.
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    const auto pixel = [&](int x, int y) { return icon.Argb()[std::size_t(y * 32 + x)]; };
    EXPECT_EQ(pixel(0, 10), 0x00000000u) << "masked out";
    // Columns 3 and 4 lie on the two sides of the mask's edge, so a mask one column too narrow
    // fails here and one too wide fails the next check.
    EXPECT_EQ(pixel(3, 31), 0x00000000u) << "masked out";
    EXPECT_EQ(pixel(4, 10), 0xFFFF0000u) << "opaque red";
    EXPECT_EQ(pixel(31, 0), 0xFFFFFFFFu) << "the top row is the first row";
    EXPECT_EQ(pixel(31, 31), 0xFFFF0000u);
}

TEST(Icon, TakesTheFirstImageOf32PixelsElseTheFirst)
{
    const auto plain = [](int size, TColor colour) {
        return IconImage(
            size, {colour}, [](int, int) { return 0; }, [](int, int) { return false; });
    };
    struct Case {
        const char* Name;
        Bytes File;
        int Size;
        std::uint32_t Pixel;
    };
    // Each image is one flat colour, so size and colour together tell which was taken. Between two
    // images of 32 only the colour does: white for the first, red for the second.
    const Case cases[] = {
        {"one image of 16", IconFile({{16, plain(16, Red)}}), 16, 0xFFFF0000u},
        {"16 and 48: the first", IconFile({{16, plain(16, Red)}, {48, plain(48, Green)}}), 16, 0xFFFF0000u},
        {"16 then 32: the 32", IconFile({{16, plain(16, Red)}, {32, plain(32, Green)}}), 32, 0xFF00FF00u},
        {"two of 32: the first", IconFile({{32, plain(32, White)}, {32, plain(32, Red)}}), 32, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIcon icon;
        icon.LoadFromBytes(c.File);
        EXPECT_EQ(icon.Width(), c.Size);
        EXPECT_EQ(icon.Height(), c.Size);
        // The length has to be settled first: all_of is true for an empty range, so an icon
        // without pixels would pass the colour check.
        ASSERT_EQ(icon.Argb().size(), std::size_t(c.Size * c.Size));
        const auto pixels = icon.Argb();
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t argb) { return argb == c.Pixel; }));
    }
}

TEST(Icon, ABrokenIconFileIsRejectedAndTheIconKeepsWhatItHad)
{
    const Bytes good = ProgramIcon();
    const std::size_t largeAt = LargeImageAt(good);
    // The 32 x 32 image's header changed in one field: bits per pixel at 14, compression at 16,
    // colours used at 32.
    const auto withHeaderField = [&](std::size_t field, std::uint32_t value, int size) {
        Bytes file = good;
        PutLittleEndianAt(file, largeAt + field, value, size);
        return file;
    };
    struct Case {
        const char* Name;
        Bytes File;
    };
    Bytes cursor = good;
    // Byte 2 is the low byte of the directory's type field, 1 for an icon and 2 for a cursor; the
    // rest of the file stays a good icon.
    cursor[2] = 2;
    // The 32 x 32 image comes last and ends in its mask, 32 rows of 4 bytes = 128, so losing 100
    // leaves header, palette and colour rows whole and only the mask short.
    const Bytes truncated(good.begin(), good.end() - 100);
    Bytes png = good;
    const std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G'};
    std::copy(std::begin(pngSignature), std::end(pngSignature), png.begin() + std::ptrdiff_t(largeAt));
    // The stored height counts colour and mask rows, 2 * 32 = 64, so 63 cannot be halved. With a
    // palette of one colour, the white top row's index 1 points past its end.
    const Case cases[] = {
        {"empty", {}},
        {"a cursor file", cursor},
        {"cut short", truncated},
        {"a PNG image", png},
        {"a 1-bit image", withHeaderField(14, 1, 2)},
        {"a 4-bit image", withHeaderField(14, 4, 2)},
        {"a 24-bit image", withHeaderField(14, 24, 2)},
        {"a 32-bit image", withHeaderField(14, 32, 2)},
        {"a compressed image", withHeaderField(16, 1, 4)},
        {"a palette of more than 256 colours", withHeaderField(32, 257, 4)},
        {"a pixel past the palette's one colour", withHeaderField(32, 1, 4)},
        {"an odd height", withHeaderField(8, 63, 4)},
    };
    TIcon reference;
    reference.LoadFromBytes(good);
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.Name);
        // Starting from a loaded copy exposes a load that changes the icon before it finds the
        // fault.
        TIcon icon = reference;
        EXPECT_EQ(ErrorOf([&] { icon.LoadFromBytes(broken.File); }), "Icon image is not valid");
        EXPECT_EQ(icon.Width(), 32);
        EXPECT_EQ(icon.Height(), 32);
        const auto pixels = icon.Argb(), kept = reference.Argb();
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), kept.begin(), kept.end()));
    }
}

}  // namespace
