// TIcon: decoding the ICO format's DIB images with their masks.
#include "platform/controls/Icon.h"

#include "platform/graphics/Exception.h"
#include "platform/graphics/Resources.h"

#include <optional>

namespace {

// Decodes one image of an icon file into 32-bit ARGB pixels, top row first. ChooseImage picks a
// directory entry and proves its bytes lie inside the file; LoadFromBytes then checks the header,
// works out where palette, colour rows and mask rows start, and decodes colours before applying
// the mask. Whatever fails a check ends in the same exception, thrown before the icon's fields are
// touched.
[[noreturn]] void ThrowInvalidIcon() { throw Exception("Icon image is not valid"); }

// Reads a little-endian value byte by byte, so alignment and the host's byte order don't matter; a
// read past the end throws.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 2 > bytes.size())
        ThrowInvalidIcon();
    return std::uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        ThrowInvalidIcon();
    return std::uint32_t(bytes[at]) | (std::uint32_t(bytes[at + 1]) << 8) | (std::uint32_t(bytes[at + 2]) << 16)
        | (std::uint32_t(bytes[at + 3]) << 24);
}

struct DirectoryEntry {
    int Width;
    int Height;
    int Bits;
    std::uint32_t Size;
    std::uint32_t Offset;
};

// The image to use: 32 x 32 with the most bits per pixel, else the first.
DirectoryEntry ChooseImage(std::span<const std::uint8_t> file)
{
    constexpr std::size_t HeaderSize = 6;
    constexpr std::size_t EntrySize = 16;
    if (Read16(file, 0) != 0 || Read16(file, 2) != 1)
        ThrowInvalidIcon();
    const int count = Read16(file, 4);
    if (count == 0)
        ThrowInvalidIcon();
    std::optional<DirectoryEntry> chosen;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = HeaderSize + std::size_t(i) * EntrySize;
        // A width or height of 0 in the directory means 256.
        const DirectoryEntry entry{file.size() > at && file[at] ? file[at] : 256,
            file.size() > at + 1 && file[at + 1] ? file[at + 1] : 256, Read16(file, at + 6), Read32(file, at + 8),
            Read32(file, at + 12)};
        // A strict comparison, so of two 32 x 32 entries with equal depth the earlier stays. Once
        // a 32 x 32 entry is held, no other size replaces it.
        const bool better = entry.Width == 32 && entry.Height == 32
            && (!chosen || chosen->Width != 32 || chosen->Height != 32 || entry.Bits > chosen->Bits);
        if (!chosen || better)
            chosen = entry;
    }
    // Added in 64 bits, since two 32-bit values could wrap round to a small sum. The caller's
    // subspan relies on this check.
    if (std::uint64_t(chosen->Offset) + chosen->Size > file.size())
        ThrowInvalidIcon();
    return *chosen;
}

}  // namespace

void TIcon::LoadFromResourceName(std::string_view name) { LoadFromBytes(FindResource(name, ResourceKind::GroupIcon)); }

void TIcon::LoadFromBytes(std::span<const std::uint8_t> bytes)
{
    const DirectoryEntry entry = ChooseImage(bytes);
    const std::span<const std::uint8_t> image = bytes.subspan(entry.Offset, entry.Size);

    // BITMAPINFOHEADER: size, width, height (colour rows and mask rows together), planes, bits per
    // pixel, compression, image size, resolution x and y, colours used, colours important.
    constexpr std::uint32_t HeaderSize = 40;
    if (Read32(image, 0) != HeaderSize)
        ThrowInvalidIcon();  // also a PNG-compressed image, which this program's icon is not
    const std::int32_t width = std::int32_t(Read32(image, 4));
    const std::int32_t doubleHeight = std::int32_t(Read32(image, 8));
    const int bits = Read16(image, 14);
    const std::uint32_t compression = Read32(image, 16);
    std::uint32_t colours = Read32(image, 32);
    // These limits also keep the size arithmetic below small. The stored height counts both sets
    // of rows, so a 32-pixel icon has 64 here and an odd value cannot be halved.
    if (width <= 0 || width > 256 || doubleHeight <= 0 || doubleHeight % 2 != 0 || doubleHeight > 512
        || compression != 0)
        ThrowInvalidIcon();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        ThrowInvalidIcon();
    const int height = doubleHeight / 2;
    // A count of zero means the full palette for the depth: 16 colours at 4 bits.
    if (bits <= 8 && colours == 0)
        colours = 1u << bits;
    if (colours > 256)
        ThrowInvalidIcon();

    const std::size_t paletteAt = HeaderSize;
    const std::size_t colourRowsAt = paletteAt + std::size_t(bits <= 8 ? colours : 0) * 4;
    // Rows are padded to whole 4-byte units: 33 pixels at 24 bits are 792 bits, which take 25
    // units or 100 bytes.
    const std::size_t colourStride = ((std::size_t(width) * std::size_t(bits) + 31) / 32) * 4;
    const std::size_t maskRowsAt = colourRowsAt + colourStride * std::size_t(height);
    const std::size_t maskStride = ((std::size_t(width) + 31) / 32) * 4;
    // The mask comes last, so this one check covers the palette and both sets of rows. The loops
    // below read rows through raw pointers and depend on it.
    if (maskRowsAt + maskStride * std::size_t(height) > image.size())
        ThrowInvalidIcon();

    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        // Rows are stored bottom-up.
        const std::uint8_t* in = image.data() + colourRowsAt + colourStride * std::size_t(height - 1 - row);
        std::uint32_t* out = pixels.data() + std::size_t(row) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            std::uint32_t bgra = 0;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const int shift = 8 - bits * (x % perByte + 1);
                const std::uint32_t index = (in[x / perByte] >> shift) & ((1u << bits) - 1);
                // A palette may hold fewer colours than the depth can index, and a larger index
                // would read pixel data as a colour.
                if (index >= colours)
                    ThrowInvalidIcon();
                // The fourth palette byte is dropped; the mask pass sets the opacity.
                bgra = Read32(image, paletteAt + index * 4) & 0x00FFFFFF;
            } else {
                const std::uint8_t* pixel = in + std::size_t(x) * std::size_t(bits / 8);
                bgra = std::uint32_t(pixel[0]) | (std::uint32_t(pixel[1]) << 8) | (std::uint32_t(pixel[2]) << 16);
                if (bits == 32) {
                    bgra |= std::uint32_t(pixel[3]) << 24;
                    anyAlpha = anyAlpha || pixel[3] != 0;
                }
            }
            // BGRA in memory reads as 0xAARRGGBB in a little-endian word: the layout we want.
            out[x] = bgra;
        }
    }
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* mask = image.data() + maskRowsAt + maskStride * std::size_t(height - 1 - row);
        std::uint32_t* out = pixels.data() + std::size_t(row) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            // Real alpha wins over the mask. A 32-bit image whose alpha is zero throughout would
            // come out invisible, so it takes its opacity from the mask like the lower depths.
            if (bits == 32 && anyAlpha)
                continue;
            const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
        }
    }

    // Assigned only after all decoding has succeeded, so a throw leaves the previous icon whole.
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}
