// The picture of the board on the program's own pictures: set-up, drawing and erasing cells, the
// board view in a generation step, and the errors of missing or broken pictures.
#include "tests/platform/graphics/TestPictures.h"

#include "assets/EmbeddedResources.h"
#include "board/Plansza.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Stream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr TColor Granat = ColorRGB(32, 45, 114);

// A cell's rectangle as the board's geometry states it, written here without the board's code.
TRect Komorka(int kolumna, int wiersz)
{
    return {14 * kolumna + 5, 14 * wiersz + 5, 14 * kolumna + 18, 14 * wiersz + 18};
}

TBitmap Tlo()
{
    TResourceStream strumien("TloPlansza", ResourceKind::RcData);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(strumien);
    return jpeg.Decoded();
}

// The board as it must look with the given cells live: the background with a solid sprite on each.
TBitmap Zlozony(const TBitmap& tlo, const TSiatka& siatka)
{
    TBitmap obraz = tlo;
    for (int kolumna = 1; kolumna <= 38; ++kolumna)
        for (int wiersz = 1; wiersz <= 22; ++wiersz)
            if (siatka(kolumna, wiersz))
                obraz.Canvas()->FillRect(Komorka(kolumna, wiersz), Granat);
    return obraz;
}

int Jasnosc(TColor kolor) { return (RedOf(kolor) + GreenOf(kolor) + BlueOf(kolor)) / 3; }

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallResources(EmbeddedResources());
        ObrazPlanszy = &obraz;
        CzyscKolonie();
        CzyscNowaKolonie();
        UstawPlansze();
        tlo = Tlo();
    }
    void TearDown() override
    {
        ZwolnijPlansze();
        ObrazPlanszy = nullptr;
        InstallResources({});
    }
    const TBitmap& Plansza() const { return *obraz.Bitmap(); }

    TPicture obraz;
    TBitmap tlo;  // decoded by the test itself
};

TEST_F(BoardTest, PicturesAreFoundUnderAnyCaseAtTheirSizes)
{
    for (const char* nazwa : {"TloPlansza", "tloplansza", "TLOPLANSZA"}) {
        SCOPED_TRACE(nazwa);
        TResourceStream strumien(nazwa, ResourceKind::RcData);
        TJPEGImage jpeg;
        jpeg.LoadFromStream(strumien);
        EXPECT_EQ(jpeg.Decoded().Width(), SzerokoscPlanszy);
        EXPECT_EQ(jpeg.Decoded().Height(), WysokoscPlanszy);
    }
    for (const char* nazwa : {"Robal", "robal", "ROBAL"}) {
        SCOPED_TRACE(nazwa);
        TBitmap robal;
        robal.LoadFromResourceName(nazwa);
        EXPECT_EQ(robal, TBitmap(13, 13, Granat));  // 169 pixels of #202D72
    }
}

TEST_F(BoardTest, GridLinesLieBetweenCells)
{
    // clang-format off
    const std::pair<TPoint, bool> probes[] = {
        {{32, 25}, true}, {{31, 25}, false}, {{33, 25}, false},
        {{25, 32}, true}, {{25, 31}, false}, {{25, 33}, false},
    };
    // clang-format on
    for (const auto& [punkt, linia] : probes) {
        SCOPED_TRACE(::testing::Message() << punkt.X << "," << punkt.Y);
        const int jasnosc = Jasnosc(tlo.Canvas()->Pixel(punkt.X, punkt.Y));
        if (linia)
            EXPECT_LT(jasnosc, 100);
        else
            EXPECT_GT(jasnosc, 180);
    }
}

TEST_F(BoardTest, SetUpShowsTheBackgroundAndKeepsACleanCopy)
{
    EXPECT_EQ(Plansza(), tlo);
    EXPECT_EQ(*BitmapaTla, tlo);
    EXPECT_NE(obraz.Bitmap(), BitmapaTla.get());
}

TEST_F(BoardTest, DrawingChangesExactlyTheCellAndEveryOtherModeErasesIt)
{
    const std::pair<int, int> komorki[] = {{1, 1}, {38, 22}, {2, 1}, {20, 11}};
    const TBitmap przed = Plansza();
    for (const auto& [kolumna, wiersz] : komorki)
        for (const int tryb : {0, 2, -1}) {
            SCOPED_TRACE(::testing::Message() << "cell " << kolumna << "," << wiersz << ", erase mode " << tryb);
            RysujKomorke(1, kolumna, wiersz);
            RysujKomorke(1, kolumna, wiersz);  // a second draw changes nothing more
            const TRect prostokat = Komorka(kolumna, wiersz);
            for (int y = 0; y < WysokoscPlanszy; ++y)
                for (int x = 0; x < SzerokoscPlanszy; ++x)
                    ASSERT_EQ(Plansza().ScanLine(y)[x], prostokat.Contains({x, y}) ? Granat : przed.ScanLine(y)[x])
                        << x << "," << y;
            RysujKomorke(tryb, kolumna, wiersz);
            ASSERT_EQ(Plansza(), przed);
        }
    EXPECT_EQ(*BitmapaTla, tlo);
}

TEST_F(BoardTest, TheColonyPassesTouchOnlyCellsLiveInKolonia)
{
    ZmazKolonie();
    RysujKolonie();
    EXPECT_EQ(Plansza(), tlo);

    // A sprite on a cell that is dead in Kolonia stays through the erase.
    RysujKomorke(1, 5, 5);
    Kolonia(6, 6) = true;
    RysujKomorke(1, 6, 6);
    ZmazKolonie();
    TSiatka tylkoPiec{};
    tylkoPiec(5, 5) = true;
    EXPECT_EQ(Plansza(), Zlozony(tlo, tylkoPiec));
    RysujKomorke(0, 5, 5);

    // Every cell live, those outside the outline too: 836 sprites, then none.
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            Kolonia(kolumna, wiersz) = true;
    RysujKolonie();
    EXPECT_EQ(Plansza(), Zlozony(tlo, Kolonia));
    ZmazKolonie();
    EXPECT_EQ(Plansza(), tlo);
    EXPECT_EQ(*BitmapaTla, tlo);
}

TEST_F(BoardTest, AGenerationStepShowsExactlyTheLiveCells)
{
    // An R-pentomino in the middle, a glider heading for the bottom right, a blinker by the
    // left edge and a block on the grid's last column.
    // clang-format off
    const std::pair<int, int> start[] = {{19, 9}, {20, 9}, {18, 10}, {19, 10}, {19, 11},
        {8, 4}, {9, 5}, {7, 6}, {8, 6}, {9, 6},
        {1, 12}, {1, 13}, {1, 14},
        {37, 10}, {38, 10}, {37, 11}, {38, 11}};
    // clang-format on
    for (const auto& [kolumna, wiersz] : start)
        Kolonia(kolumna, wiersz) = true;
    RysujKolonie();
    for (int krok = 1; krok <= 40; ++krok) {
        KolejnePokolenie(WidokObrazuPlanszy);
        ASSERT_EQ(Plansza(), Zlozony(tlo, Kolonia)) << "after step " << krok;
    }
    EXPECT_EQ(*BitmapaTla, tlo);
}

TEST(PikselNaKomorke, DividesTowardZero)
{
    // (pixel, cell) along one axis; columns and rows follow the same rule.
    const std::pair<int, int> przypadki[] = {{0, 0}, {4, 0}, {5, 1}, {17, 1}, {18, 1}, {31, 1}, {32, 2}, {45, 2},
        {46, 3}, {536, 38}, {549, 38}, {550, 39}, {563, 39}, {564, 40}, {577, 40}, {312, 22}, {325, 22}, {326, 23},
        {339, 23}, {340, 24}, {353, 24}};
    for (const auto& [piksel, komorka] : przypadki) {
        int kolumna = -1, wiersz = -1;
        PikselNaKomorke(piksel, 25, kolumna, wiersz);
        EXPECT_EQ(kolumna, komorka) << "x " << piksel;
        PikselNaKomorke(25, piksel, kolumna, wiersz);
        EXPECT_EQ(wiersz, komorka) << "y " << piksel;
    }
}

TEST(PikselNaKomorke, EveryPixelOfACellMapsBackToIt)
{
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz) {
            const TRect prostokat = Komorka(kolumna, wiersz);
            for (int y = prostokat.Top; y < prostokat.Bottom; ++y)
                for (int x = prostokat.Left; x < prostokat.Right; ++x) {
                    int k = 0, w = 0;
                    PikselNaKomorke(x, y, k, w);
                    ASSERT_EQ(std::make_pair(k, w), std::make_pair(kolumna, wiersz)) << x << "," << y;
                }
        }
}

// Broken builds: each error reaches the caller with its message, and what ran before it stays.
class BoardErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObrazPlanszy = &obraz;
        CzyscKolonie();
    }
    void TearDown() override
    {
        ZwolnijPlansze();
        ObrazPlanszy = nullptr;
        InstallResources({});
    }
    void Zainstaluj(std::vector<ResourceEntry> tabela)
    {
        zasoby = std::move(tabela);
        InstallResources(zasoby);
    }
    // The program's own entry of that name.
    static ResourceEntry Dobry(std::string_view nazwa)
    {
        for (const ResourceEntry& zasob : EmbeddedResources())
            if (zasob.Name == nazwa)
                return zasob;
        ADD_FAILURE() << "no embedded " << nazwa;
        return {};
    }

    TPicture obraz;
    std::vector<ResourceEntry> zasoby;
};

TEST_F(BoardErrorTest, SetUpStopsInsideWczytajJpeg)
{
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const ResourceEntry zamiast[] = {
        {"TLO", ResourceKind::RcData, png},
        {"TLOPLANSZA", ResourceKind::RcData, png},
        {"TLOPLANSZA", ResourceKind::RcData, {}},
    };
    const std::string komunikaty[] = {
        "Resource TloPlansza not found",
        "JPEG error #" + std::to_string(JpegErrorNotAJpegFile()),
        "JPEG error #" + std::to_string(JpegErrorEmptyInput()),
    };
    for (std::size_t i = 0; i < std::size(zamiast); ++i) {
        SCOPED_TRACE(komunikaty[i]);
        Zainstaluj({zamiast[i], Dobry("Robal")});
        EXPECT_EQ(ErrorOf(UstawPlansze), komunikaty[i]);
        ASSERT_TRUE(BitmapaTla);
        EXPECT_EQ(*BitmapaTla, TBitmap(SzerokoscPlanszy, WysokoscPlanszy, clWhite));
        EXPECT_TRUE(obraz.Empty());
    }
}

TEST_F(BoardErrorTest, ABrokenSpriteLeavesTheCellUndrawn)
{
    const Bytes zepsuty(40, 0);
    const std::pair<ResourceEntry, std::string> przypadki[] = {
        {{"ROBALE", ResourceKind::Bitmap, zepsuty}, "Resource Robal not found"},
        {{"ROBAL", ResourceKind::Bitmap, zepsuty}, "Bitmap image is not valid"},
    };
    for (const auto& [robal, komunikat] : przypadki) {
        SCOPED_TRACE(komunikat);
        Zainstaluj({Dobry("TloPlansza"), robal});
        UstawPlansze();
        Kolonia(3, 3) = true;
        EXPECT_EQ(ErrorOf([] { RysujKomorke(1, 3, 3); }), komunikat);
        EXPECT_EQ(ErrorOf(RysujKolonie), komunikat);
        EXPECT_EQ(*obraz.Bitmap(), *BitmapaTla);
    }
}

}  // namespace
