// The one PNG writer of the project (the Python tools use Pillow's): a bitmap to a PNG file's
// bytes, for tools and tests that save a picture for a person to look at.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace png_detail {

inline void PutBigEndian(Bytes& out, std::uint32_t value)
{
    for (const int shift : {24, 16, 8, 0})
        out.push_back(std::uint8_t(value >> shift));
}

inline std::uint32_t Adler32(const Bytes& bytes)
{
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

inline std::uint32_t Crc32(const Bytes& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutChunk(Bytes& png, const char* type, const Bytes& data)
{
    PutBigEndian(png, std::uint32_t(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian(png, Crc32(typed));
}

}  // namespace png_detail

// The bitmap as the smallest valid PNG: 8-bit RGB, unfiltered rows in one zlib stream of stored
// blocks (no compression), for a person to look at.
inline Bytes EncodePng(const TBitmap& picture)
{
    Bytes raw;
    for (int y = 0; y < picture.Height(); ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor colour = picture.ScanLine(y)[x];
            raw.insert(raw.end(), {RedOf(colour), GreenOf(colour), BlueOf(colour)});
        }
    }
    Bytes zlib = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length == raw.size();
        zlib.insert(zlib.end(),
            {std::uint8_t(last), std::uint8_t(length), std::uint8_t(length >> 8), std::uint8_t(~length),
                std::uint8_t(~length >> 8)});
        zlib.insert(zlib.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + length));
        at += length;
    } while (at < raw.size());
    png_detail::PutBigEndian(zlib, png_detail::Adler32(raw));

    Bytes header;
    png_detail::PutBigEndian(header, std::uint32_t(picture.Width()));
    png_detail::PutBigEndian(header, std::uint32_t(picture.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png_detail::PutChunk(png, "IHDR", header);
    png_detail::PutChunk(png, "IDAT", zlib);
    png_detail::PutChunk(png, "IEND", {});
    return png;
}
