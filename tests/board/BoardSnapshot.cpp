// board_snapshot: writes the board image with a small colony on it to a PNG file, for a person
// to look at. A maintainer's tool, not part of the program. Usage: board_snapshot [file.png]
#include "assets/EmbeddedResources.h"
#include "board/Plansza.h"
#include "tests/support/PngWriter.h"

#include <cstdio>
#include <string>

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
