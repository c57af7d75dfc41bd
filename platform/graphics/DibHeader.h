// The BITMAPINFOHEADER that starts a DIB (a bitmap resource, an image of an icon), read little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

inline std::uint16_t ReadLittleEndian16(const std::uint8_t* bytes) { return std::uint16_t(bytes[0] | bytes[1] << 8); }

inline std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

// The fields the readers use. Each reader decides which values it accepts.
struct DibHeader {
    // The header's own size, and where a palette or the pixels follow it.
    static constexpr std::uint32_t Size = 40;
    static constexpr std::uint32_t Uncompressed = 0;

    std::int32_t Width = 0;
    // Positive for rows stored bottom-up, negative for top-down; an icon's image counts its
    // colour rows and its mask rows together.
    std::int32_t Height = 0;
    std::uint16_t Planes = 0;
    std::uint16_t BitsPerPixel = 0;
    std::uint32_t Compression = 0;
    // The palette's entries; 0 means the most the bits per pixel can index.
    std::uint32_t ColoursUsed = 0;
};

// The header at the start of dib: size, width, height, planes, bits per pixel, compression,
// image size, resolution across and down, colours used, colours important. Nothing when fewer
// than 40 bytes are at hand or the header says it has another size (an older or later header,
// a PNG image, no DIB at all).
inline std::optional<DibHeader> ReadDibHeader(std::span<const std::uint8_t> dib)
{
    if (dib.size() < DibHeader::Size || ReadLittleEndian32(dib.data()) != DibHeader::Size)
        return std::nullopt;
    const std::uint8_t* header = dib.data();
    DibHeader result;
    result.Width = std::int32_t(ReadLittleEndian32(header + 4));
    result.Height = std::int32_t(ReadLittleEndian32(header + 8));
    result.Planes = ReadLittleEndian16(header + 12);
    result.BitsPerPixel = ReadLittleEndian16(header + 14);
    result.Compression = ReadLittleEndian32(header + 16);
    result.ColoursUsed = ReadLittleEndian32(header + 32);
    return result;
}
