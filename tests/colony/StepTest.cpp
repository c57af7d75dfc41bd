// The generation step: known patterns on the bounded, cut-cornered board and the view contract.
#include "tests/colony/ColonyFixture.h"

#include <string>
#include <vector>

namespace {

using StepTest = ColonyTest;

// Runs the step with a view that does nothing, so these tests need no board picture.
void Kroki(int ile)
{
    for (int i = 0; i < ile; ++i)
        KolejnePokolenie(PustyWidok);
}

// One row of the pattern table: kroki steps lead from start to oczekiwane, compared cell by cell
// with no allowance for a shifted position.
struct Wzor {
    std::string nazwa;
    Komorki start;
    int kroki;
    Komorki oczekiwane;
    bool stale;  // the expected colony no longer changes
};

const Komorki Blok{{10, 10}, {11, 10}, {10, 11}, {11, 11}};
// The middle cell has two neighbours and lives, the ends have one and die, and (11,9) and (11,11)
// are born with three. That gives KreskaPion, and the next step turns it back.
const Komorki Kreska{{10, 10}, {11, 10}, {12, 10}};
const Komorki KreskaPion{{11, 9}, {11, 10}, {11, 11}};
const Komorki NaSkosie{{33, 1}, {33, 2}, {34, 2}};
const Komorki BlokWRogu{{1, 1}, {2, 1}, {1, 2}, {2, 2}};

// At the edges, cells beyond the grid are never born. The line on column 38 shows it: (38,10)
// lives with two neighbours and (37,10) is born with three, but no partner appears on the far
// side, so the remaining pair dies in the second step.
const Wzor Wzory[] = {
    {"block", Blok, 7, Blok, true},
    {"blinker once", Kreska, 1, KreskaPion, false},
    {"blinker twice", Kreska, 2, Kreska, false},
    {"three make a block", {{10, 10}, {10, 11}, {11, 11}}, 1, Blok, true},
    // Its fourth corner (34,1) has three neighbours but lies outside the outline.
    {"three at the top-right bevel", NaSkosie, 9, NaSkosie, true},
    {"corner cell born", {{1, 2}, {2, 1}, {2, 2}}, 1, BlokWRogu, true},
    {"block in the corner", BlokWRogu, 5, BlokWRogu, true},
    {"block on column 38", {{37, 10}, {38, 10}, {37, 11}, {38, 11}}, 5, {{37, 10}, {38, 10}, {37, 11}, {38, 11}}, true},
    {"line on column 38, one step", {{38, 9}, {38, 10}, {38, 11}}, 1, {{37, 10}, {38, 10}}, false},
    {"line on column 38, two steps", {{38, 9}, {38, 10}, {38, 11}}, 2, {}, true},
    {"line on row 22, one step", {{10, 22}, {11, 22}, {12, 22}}, 1, {{11, 21}, {11, 22}}, false},
    {"line on row 22, two steps", {{10, 22}, {11, 22}, {12, 22}}, 2, {}, true},
    {"lonely cell", {{20, 10}}, 1, {}, true},
    {"lonely pair", {{20, 10}, {21, 10}}, 1, {}, true},
    {"glider up-left settles in the corner", {{10, 10}, {11, 10}, {12, 10}, {10, 11}, {11, 12}}, 39, BlokWRogu, true},
    {"glider down-right settles on the bottom edge", {{8, 4}, {9, 5}, {7, 6}, {8, 6}, {9, 6}}, 67,
        {{24, 21}, {25, 21}, {24, 22}, {25, 22}}, true},
    {"glider into the bottom-right bevel dies", {{21, 6}, {22, 7}, {20, 8}, {21, 8}, {22, 8}}, 55, {}, true},
    // A cell written by hand outside the outline counts as a neighbour once and is gone.
    {"outline cell written by hand", {{37, 17}, {38, 17}, {38, 18}}, 1, {{37, 17}, {38, 17}, {37, 18}}, false},
};

// UstawKolonie clears Kolonia alone, so each pattern after the first starts with the previous
// result still in NowaKolonia, and the step has to overwrite it.
TEST_F(StepTest, KnownPatterns)
{
    for (const auto& wzor : Wzory) {
        SCOPED_TRACE(wzor.nazwa);
        UstawKolonie(wzor.start);
        Kroki(wzor.kroki);
        EXPECT_EQ(Zywe(Kolonia), wzor.oczekiwane);
        // A finished step leaves the same generation in both grids.
        EXPECT_EQ(Zywe(NowaKolonia), wzor.oczekiwane);
        if (wzor.stale) {
            // Three is odd, so a colony that flips between two states, like the blinker, would be
            // caught here; two extra steps would miss it.
            Kroki(3);
            EXPECT_EQ(Zywe(Kolonia), wzor.oczekiwane);
        }
    }
}

// The table row for this glider shows only that the board is empty after 55 steps. Checking step
// 54 as well pins down the moment of death.
TEST_F(StepTest, GliderIntoTheBevelLivesUntilTheFiftyFifthStep)
{
    UstawKolonie({{21, 6}, {22, 7}, {20, 8}, {21, 8}, {22, 8}});
    Kroki(54);
    EXPECT_FALSE(Zywe(Kolonia).empty());
    Kroki(1);
    EXPECT_TRUE(Zywe(Kolonia).empty());
}

// Looks at one cell and ignores the rest of the colony. The six-neighbour case fails under a rule
// that allows birth on six as well as on three.
TEST_F(StepTest, SingleCellFates)
{
    struct Los {
        std::string nazwa;
        Komorki start;
        int kolumna, wiersz;
        bool zywa;
    };
    const Los losy[] = {
        {"empty cell with six neighbours stays empty", {{10, 9}, {11, 9}, {12, 9}, {10, 11}, {11, 11}, {12, 11}}, 11,
            10, false},
        {"live cell with four neighbours dies", {{11, 10}, {10, 9}, {12, 9}, {10, 11}, {12, 11}}, 11, 10, false},
        {"live cell with one neighbour dies", {{11, 10}, {12, 10}}, 11, 10, false},
        {"live cell with two neighbours lives", {{10, 10}, {11, 10}, {12, 10}}, 11, 10, true},
    };
    for (const auto& los : losy) {
        SCOPED_TRACE(los.nazwa);
        UstawKolonie(los.start);
        Kroki(1);
        EXPECT_EQ(Kolonia(los.kolumna, los.wiersz), los.zywa);
    }
}

TEST_F(StepTest, CountsReadTheOldGenerationOnly)
{
    // Whatever the next grid held before the step is neither counted nor kept.
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaWierszy; ++r)
            NowaKolonia(c, r) = true;
    // This leaves the filled NowaKolonia as it is, so the step really meets 836 stale live cells.
    UstawKolonie(Kreska);
    Kroki(1);
    EXPECT_EQ(Zywe(Kolonia), KreskaPion);
}

TEST_F(StepTest, ARemovedCellDoesNotComeBack)
{
    UstawKolonie(Kreska);
    Kroki(1);
    // A step that counted from NowaKolonia would still see the full vertical line and bring back
    // the row of three.
    Kolonia(11, 9) = false;  // NowaKolonia still holds it
    Kroki(1);
    // The two cells left have one neighbour each and die; nothing has three neighbours.
    EXPECT_TRUE(Zywe(Kolonia).empty());
}

// What the view saw, and when.
std::vector<std::string> Wywolania;
// Runs parallel to Wywolania: entry i is the colony at the time of call i. Both are globals
// because the view's functions take no arguments.
std::vector<Komorki> Widziane;
void ZapiszZmaz()
{
    Wywolania.push_back("zmaz");
    Widziane.push_back(Zywe(Kolonia));
}
void ZapiszRysuj()
{
    Wywolania.push_back("rysuj");
    Widziane.push_back(Zywe(Kolonia));
}

// The erase must run while Kolonia still holds the old generation, since ZmazKolonie clears only
// the cells live there; called later, it would leave dead cells on the picture. The empty colony
// shows that both calls come even with nothing to draw.
TEST_F(StepTest, ViewErasesTheOldGenerationThenDrawsTheNew)
{
    const struct {
        std::string nazwa;
        Komorki start, nastepne;
    } przypadki[] = {
        {"blinker", Kreska, KreskaPion},
        {"empty colony", {}, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Wywolania.clear();
        Widziane.clear();
        UstawKolonie(p.start);
        KolejnePokolenie(WidokPlanszy{ZapiszZmaz, ZapiszRysuj});
        EXPECT_EQ(Wywolania, (std::vector<std::string>{"zmaz", "rysuj"}));
        // Stops the test here if a call is missing, because the next lines index both entries.
        ASSERT_EQ(Widziane.size(), 2u);
        EXPECT_EQ(Widziane[0], p.start);
        EXPECT_EQ(Widziane[1], p.nastepne);
    }
}

}  // namespace
