// The program icon: ICO decoding to ARGB and its way to the window.
#include "tests/platform/controls/ControlsFixture.h"

#include "platform/controls/Icon.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/Resources.h"
#include "tests/support/TestSupport.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Builds icon files in memory byte by byte, then checks what TIcon decodes from them and what a
// window receives. The builders stack up: little-endian writers fill one palette image, and the
// images are joined behind a directory holding their sizes and offsets. The resulting two-image
// icon feeds the decoding test, the rejection test, which damages copies of it, and the first
// window test. A window finds its icon through the installed resources, so the table must be in
// place before the window is constructed.
void Put16(Bytes& out, unsigned value) { PutLittleEndian(out, value, 2); }
void Put32(Bytes& out, std::uint32_t value) { PutLittleEndian(out, value, 4); }

// One 8-bit palette image of an icon file: header, palette, colour rows and mask rows, both
// bottom-up as the format stores them. index(x, y) and transparent(x, y) are top-down.
std::vector<std::uint8_t> PaletteImage(int size, const std::vector<TColor>& palette,
    const std::function<int(int, int)>& index, const std::function<bool(int, int)>& transparent)
{
    std::vector<std::uint8_t> image;
    Put32(image, 40);
    Put32(image, std::uint32_t(size));
    // The height field counts the colour rows and the mask rows together, hence twice the size.
    Put32(image, std::uint32_t(2 * size));
    Put16(image, 1);
    Put16(image, 8);
    for (int i = 0; i < 6; ++i)
        Put32(image, 0);  // compression, image size, resolution, colours used and important
    // All 256 entries are written, padded with black, because a colours-used field of 0 means a
    // full palette for 8-bit pixels.
    for (int i = 0; i < 256; ++i)
        Put32(image, i < int(palette.size()) ? palette[std::size_t(i)] : 0);  // 0x00RRGGBB is B, G, R, 0
    const int colourStride = (size + 3) / 4 * 4;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < colourStride; ++x)
            image.push_back(x < size ? std::uint8_t(index(x, y)) : 0);
    }
    // The mask has one bit per pixel, with rows padded to 32 bits: 16 pixels need 2 bytes but take
    // (16 + 31) / 32 * 4 = 4.
    const int maskStride = (size + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(maskStride), 0);
        // The leftmost pixel is the highest bit of its byte, so x = 3 sets 0x10 in byte 0.
        for (int x = 0; x < size; ++x) {
            if (transparent(x, y))
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        }
        image.insert(image.end(), row.begin(), row.end());
    }
    return image;
}

std::vector<std::uint8_t> IconFile(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& images)
{
    std::vector<std::uint8_t> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, unsigned(images.size()));
    // The image data starts after the 6-byte header and one 16-byte entry per image. With two
    // images the first lies at 38; a 16-pixel one takes 1384 bytes, so the second lies at 1422.
    // The images must be appended in directory order for these offsets to hold.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const auto& [size, image] : images) {
        // The size has one byte here; 256 would wrap to 0, which the format reads as 256.
        file.push_back(std::uint8_t(size));
        file.push_back(std::uint8_t(size));
        file.push_back(0);  // 256 colours
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 8);
        Put32(file, std::uint32_t(image.size()));
        Put32(file, offset);
        offset += std::uint32_t(image.size());
    }
    for (const auto& [size, image] : images)
        file.insert(file.end(), image.begin(), image.end());
    return file;
}

constexpr TColor Red = 0xFF0000;
constexpr TColor Green = 0x00FF00;
constexpr TColor White = 0xFFFFFF;

// A 16 x 16 all-white image first, then the 32 x 32 one: red, with a white top row and a
// transparent left column of four pixels.
std::vector<std::uint8_t> ProgramIcon()
{
    const auto small = PaletteImage(
        16, {White}, [](int, int) { return 0; }, [](int, int) { return false; });
    const auto large = PaletteImage(
        32, {Red, White, Green}, [](int, int y) { return y == 0 ? 1 : 0; }, [](int x, int) { return x < 4; });
    return IconFile({{16, small}, {32, large}});
}

}  // namespace

TEST(Icon, ThePaletteImageOf32PixelsBecomesArgbWithItsMaskAsTransparency)
{
    TIcon icon;
    icon.LoadFromBytes(ProgramIcon());
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    const auto pixel = [&](int x, int y) { return icon.Argb()[std::size_t(y * 32 + x)]; };
    // The palette colour under the mask is red, yet a masked pixel must come out as zero in all
    // four channels.
    EXPECT_EQ(pixel(0, 10), 0x00000000u) << "masked out";
    EXPECT_EQ(pixel(3, 31), 0x00000000u) << "masked out";
    EXPECT_EQ(pixel(4, 10), 0xFFFF0000u) << "opaque red";
    EXPECT_EQ(pixel(31, 0), 0xFFFFFFFFu) << "the top row is the first row";
    EXPECT_EQ(pixel(31, 31), 0xFFFF0000u);
}

TEST(Icon, ABrokenIconFileIsRejected)
{
    const std::vector<std::uint8_t> good = ProgramIcon();
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<std::uint8_t> cursor = good;
    cursor[2] = 2;
    // The mask of the large image takes the last 128 bytes, so the cut leaves the colour rows
    // whole and the mask incomplete.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 100);
    std::vector<std::uint8_t> png = good;
    // Reads the offset field of the second directory entry, 12 bytes into it. Two bytes are
    // enough, as the value is 1422.
    const std::uint32_t largeAt = good[6 + 16 + 12] | (good[6 + 16 + 13] << 8);
    const std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G'};
    std::copy(std::begin(pngSignature), std::end(pngSignature), png.begin() + largeAt);
    for (const Case& broken :
        {Case{"empty", {}}, Case{"a cursor file", cursor}, Case{"cut short", truncated}, Case{"a PNG image", png}}) {
        SCOPED_TRACE(broken.Name);
        TIcon icon;
        EXPECT_EQ(ErrorOf([&] { icon.LoadFromBytes(broken.Bytes); }), "Icon image is not valid");
    }
}

TEST(Icon, TheWindowGetsTheProgramIcon)
{
    const std::vector<std::uint8_t> bytes = ProgramIcon();
    const ResourceEntry table[] = {{"MAINICON", ResourceKind::GroupIcon, bytes}};
    InstallResources(table);
    TestWindow window;
    // Emptied before the checks, so that an ASSERT that returns early cannot leave the icon
    // installed for later tests.
    InstallResources({});
    EXPECT_EQ(window.backend.IconSize, (TSize{32, 32}));
    ASSERT_EQ(window.backend.Icon.size(), 32u * 32u);
    EXPECT_EQ(window.backend.Icon[32 * 5 + 10], 0xFFFF0000u);
}

TEST(Icon, AProgramWithoutAnIconGetsTheSystemsOwn)
{
    TestWindow window;
    EXPECT_EQ(window.backend.IconSize, (TSize{0, 0}));
    EXPECT_TRUE(window.backend.Icon.empty());
}
