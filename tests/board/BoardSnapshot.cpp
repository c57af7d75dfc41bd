// board_snapshot: writes the board image with a small colony on it to a PNG file, for a person
// to look at. A maintainer's tool, not part of the program. Usage: board_snapshot [file.png]
#include "assets/EmbeddedResources.h"
#include "board/Plansza.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian(Bytes& out, std::uint32_t value)
{
    for (const int shift : {24, 16, 8, 0})
        out.push_back(std::uint8_t(value >> shift));
}

std::uint32_t Adler32(const Bytes& bytes)
{
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::uint32_t Crc32(const Bytes& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data)
{
    PutBigEndian(png, std::uint32_t(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian(png, Crc32(typed));
}

// The smallest valid PNG: 8-bit RGB, unfiltered rows in one zlib stream of stored blocks.
Bytes EncodePng(const TBitmap& picture)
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
    PutBigEndian(zlib, Adler32(raw));

    Bytes header;
    PutBigEndian(header, std::uint32_t(picture.Width()));
    PutBigEndian(header, std::uint32_t(picture.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string file = argc > 1 ? argv[1] : "board.png";
    InstallResources(EmbeddedResources());
    TPicture obraz;
    ObrazPlanszy = &obraz;
    UstawPlansze();

    // A glider, a blinker, a block and an R-pentomino, three generations on.
    const int start[][2] = {{8, 4}, {9, 5}, {7, 6}, {8, 6}, {9, 6}, {14, 12}, {15, 12}, {16, 12}, {26, 6}, {27, 6},
        {26, 7}, {27, 7}, {21, 15}, {22, 15}, {20, 16}, {21, 16}, {21, 17}};
    for (const auto& komorka : start)
        Kolonia(komorka[0], komorka[1]) = true;
    RysujKolonie();
    for (int krok = 0; krok < 3; ++krok)
        KolejnePokolenie(WidokObrazuPlanszy);

    const Bytes png = EncodePng(*obraz.Bitmap());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || std::fwrite(png.data(), 1, png.size(), out) != png.size() || std::fclose(out) != 0) {
        std::perror(file.c_str());
        return 1;
    }
    ZwolnijPlansze();
    std::printf("%s: %d x %d\n", file.c_str(), obraz.Width(), obraz.Height());
    return 0;
}
