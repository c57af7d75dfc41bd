// The board outline and the two clears.
#include "tests/colony/ColonyFixture.h"

namespace {

using OutlineTest = ColonyTest;

// Compares PozaPlansza with the drawn corners in both directions over the whole grid, so a cell
// wrongly cut fails just as one wrongly kept. The 50 is 5 + 4 + 3 + 2 + 1 = 15 cells for each
// bevel plus 5 x 4 = 20 for the notch.
TEST_F(OutlineTest, ExactlyFiftyCellsLieOutsideAndTheyAreTheThreeCorners)
{
    const Komorki rogi = RogiPoza();
    ASSERT_EQ(rogi.size(), 50u);
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaWierszy; ++r)
            EXPECT_EQ(PozaPlansza(c, r), rogi.count({c, r}) == 1) << "(" << c << "," << r << ")";
}

// Takes neighbouring cells on either side of a cut, so an outline shifted by one cell fails here
// with the cell named.
TEST_F(OutlineTest, BordersOfTheCutCorners)
{
    struct Przypadek {
        int kolumna, wiersz;
        bool poza;
    };
    const Przypadek przypadki[] = {
        {33, 1, false}, {34, 1, true},                                // top-right bevel, first row
        {38, 5, true}, {38, 6, false},                                // top-right bevel, last column
        {38, 17, false}, {38, 18, true},                              // bottom-right bevel, last column
        {33, 22, false}, {34, 21, false}, {34, 22, true},             // bottom-right bevel, last row
        {5, 19, true}, {6, 19, false}, {5, 18, false},                // bottom-left notch
        {1, 1, false}, {38, 1, true}, {38, 22, true}, {1, 22, true},  // the grid's corners
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PozaPlansza(p.kolumna, p.wiersz), p.poza) << "(" << p.kolumna << "," << p.wiersz << ")";
}

// Column 38 loses rows 1 to 5 and 18 to 22, which leaves 22 - 10 = 12 cells. Row 22 loses columns
// 1 to 5 and 34 to 38, which leaves 38 - 10 = 28.
TEST_F(OutlineTest, LastColumnAndLastRowKeepTheirInnerCells)
{
    int wKolumnie38 = 0, wWierszu22 = 0;
    for (int r = 1; r <= LiczbaWierszy; ++r)
        wKolumnie38 += !PozaPlansza(38, r);
    for (int c = 1; c <= LiczbaKolumn; ++c)
        wWierszu22 += !PozaPlansza(c, 22);
    EXPECT_EQ(wKolumnie38, 12);
    EXPECT_EQ(wWierszu22, 28);
}

TEST_F(OutlineTest, EachClearEmptiesAllOfItsGridAndNothingOfTheOther)
{
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaWierszy; ++r)
            Kolonia(c, r) = NowaKolonia(c, r) = true;

    CzyscKolonie();
    EXPECT_TRUE(Zywe(Kolonia).empty());
    EXPECT_EQ(Zywe(NowaKolonia).size(), 836u);

    // Kolonia is empty by now, so it needs a live cell for the second clear to spare.
    Kolonia(38, 22) = true;
    CzyscNowaKolonie();
    EXPECT_TRUE(Zywe(NowaKolonia).empty());
    EXPECT_EQ(Zywe(Kolonia), (Komorki{{38, 22}}));
}

// Cell (c, r) lies at byte 22 * (c - 1) + (r - 1), so (38, 22) is at 22 * 37 + 21 = 835, the last
// byte.
TEST(GridLayout, ColumnsLieTogetherInOneBlock)
{
    static_assert(sizeof(TSiatka) == 836);
    TSiatka siatka{};
    siatka(2, 1) = true;  // the first cell of column 2 follows the 22 cells of column 1
    const auto* bajty = reinterpret_cast<const unsigned char*>(&siatka);
    EXPECT_EQ(bajty[22], 1);
    siatka(38, 22) = true;
    EXPECT_EQ(bajty[835], 1);
}

}  // namespace
