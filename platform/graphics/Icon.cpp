// TIcon: decoding the 8-bit palette image of an ICO file with its mask.
#include "platform/graphics/Icon.h"

#include "platform/graphics/DibHeader.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/Resources.h"

#include <optional>

namespace {

[[noreturn]] void ThrowInvalidIcon() { throw Exception("Icon image is not valid"); }

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 2 > bytes.size())
        ThrowInvalidIcon();
    return ReadLittleEndian16(bytes.data() + at);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        ThrowInvalidIcon();
    return ReadLittleEndian32(bytes.data() + at);
}

struct DirectoryEntry {
    int Width;
    int Height;
    int Bits;
    std::uint32_t Size;
    std::uint32_t Offset;
};

// The image to use: the first of 32 x 32 pixels in 8 bits, else the first.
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
        if (!chosen)
            chosen = entry;
        if (entry.Width == 32 && entry.Height == 32 && entry.Bits == 8) {
            chosen = entry;
            break;
        }
    }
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

    // No header of 40 bytes is also a PNG-compressed image, which this program's icon is not.
    const std::optional<DibHeader> header = ReadDibHeader(image);
    if (!header)
        ThrowInvalidIcon();
    const std::int32_t width = header->Width;
    const std::int32_t doubleHeight = header->Height;
    if (width <= 0 || width > 256 || doubleHeight <= 0 || doubleHeight % 2 != 0 || doubleHeight > 512
        || header->BitsPerPixel != 8 || header->Compression != DibHeader::Uncompressed || header->ColoursUsed > 256)
        ThrowInvalidIcon();
    const int height = doubleHeight / 2;
    const std::uint32_t colours = header->ColoursUsed == 0 ? 256 : header->ColoursUsed;

    const std::size_t paletteAt = DibHeader::Size;
    const std::size_t colourRowsAt = paletteAt + std::size_t(colours) * 4;
    const std::size_t colourStride = (std::size_t(width) + 3) / 4 * 4;
    const std::size_t maskRowsAt = colourRowsAt + colourStride * std::size_t(height);
    const std::size_t maskStride = ((std::size_t(width) + 31) / 32) * 4;
    if (maskRowsAt + maskStride * std::size_t(height) > image.size())
        ThrowInvalidIcon();

    // Rows are stored bottom-up, colour rows first and then the 1-bit mask rows.
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        const std::size_t stored = std::size_t(height - 1 - row);
        const std::uint8_t* in = image.data() + colourRowsAt + colourStride * stored;
        const std::uint8_t* mask = image.data() + maskRowsAt + maskStride * stored;
        std::uint32_t* out = pixels.data() + std::size_t(row) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            if (in[x] >= colours)
                ThrowInvalidIcon();
            // A palette entry is B, G, R and a reserved byte: read little-endian without that
            // byte it is 0x00RRGGBB, and an opaque pixel gets alpha 0xFF on top.
            const std::uint32_t rgb =
                ReadLittleEndian32(image.data() + paletteAt + std::size_t(in[x]) * 4) & 0x00FFFFFF;
            const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? 0 : (rgb | 0xFF000000u);
        }
    }

    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}
