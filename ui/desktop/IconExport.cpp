// pelzuny_icon_png: writes the program's embedded icon as a 32 x 32 PNG for the desktop's icon
// theme. Run by the build; usage: pelzuny_icon_png <output.png>
#include "EmbeddedResources.h"
#include "platform/controls/Icon.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Computes the reflected CRC-32 that PNG uses, bit by bit without a table; the all-ones start and
// the final complement are both part of the standard checksum.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0 - (crc & 1) is all ones when the bit about to be shifted out is set and zero
        // otherwise, so the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// The length field counts the data alone, while the CRC covers the type and the data, hence the
// joined copy. The type must have at least four characters.
void PutChunk(Bytes& png, const char* type, const Bytes& data)
{
    PutBigEndian(png, std::uint32_t(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian(png, Crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks: the icon is 4 KB, not worth a compressor.
Bytes StoredZlib(const Bytes& raw)
{
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // Testing at the end lets empty input still yield one final block, which deflate requires.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        // A stored block's header fits one byte: the low bit marks the last block, the type bits
        // are zero and the rest is padding. Length and complement follow low byte first, so 4128
        // bytes give 20 10 DF EF.
        out.push_back(last ? 1 : 0);
        out.push_back(std::uint8_t(length));
        out.push_back(std::uint8_t(length >> 8));
        out.push_back(std::uint8_t(~length));
        out.push_back(std::uint8_t(~length >> 8));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, stored high byte first unlike the block lengths.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelzuny_icon_png <output.png>\n");
        return 2;
    }
    InstallResources(EmbeddedResources());
    TIcon icon;
    icon.LoadFromResourceName("MAINICON");

    Bytes raw;  // each row: filter type 0, then RGBA
    for (int y = 0; y < icon.Height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < icon.Width(); ++x) {
            const std::uint32_t argb = icon.Argb()[std::size_t(y * icon.Width() + x)];
            // Alpha moves from the top byte to the end: 0x80112233 becomes 11 22 33 80.
            raw.insert(raw.end(), {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)});
        }
    }
    Bytes header;
    PutBigEndian(header, std::uint32_t(icon.Width()));
    PutBigEndian(header, std::uint32_t(icon.Height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits per sample, RGBA, no interlace

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return out ? 0 : 1;
}
