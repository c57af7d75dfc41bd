// The step against an independent formulation of bounded Life: a set of live cells that pushes
// its neighbour counts outwards, instead of a grid that pulls them in.
#include "tests/colony/ColonyFixture.h"

#include <map>
#include <random>

namespace {

// The board's cells: the grid without its three cut corners, taken from the corners as the frame
// draws them rather than from the step's own formula for the outline.
bool NaPlanszy(int c, int r)
{
    static const Komorki rogi = RogiPoza();
    const bool wSiatce = c >= 1 && c <= 38 && r >= 1 && r <= 22;
    return wSiatce && rogi.count({c, r}) == 0;
}

Komorki NastepneWedlugZbioru(const Komorki& zywe)
{
    std::map<std::pair<int, int>, int> liczniki;
    for (auto [c, r] : zywe)
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (dc != 0 || dr != 0)
                    ++liczniki[{c + dc, r + dr}];
    Komorki wynik;
    for (auto [komorka, n] : liczniki) {
        if (!NaPlanszy(komorka.first, komorka.second))
            continue;
        if (n == 3 || (n == 2 && zywe.count(komorka)))
            wynik.insert(komorka);
    }
    return wynik;
}

using DifferentialTest = ColonyTest;

TEST_F(DifferentialTest, AgreesWithASetOfLiveCellsOverManyRandomColonies)
{
    std::mt19937 los(20261215);
    for (int kolonia = 0; kolonia < 200; ++kolonia) {
        const double gestosc = 0.1 + 0.05 * (kolonia % 8);
        std::bernoulli_distribution zywa(gestosc);
        Komorki start;
        for (int c = 1; c <= 38; ++c)
            for (int r = 1; r <= 22; ++r)
                if (NaPlanszy(c, r) && zywa(los))
                    start.insert({c, r});

        UstawKolonie(start);
        Komorki oczekiwane = start;
        for (int krok = 1; krok <= 60; ++krok) {
            KolejnePokolenie(PustyWidok);
            oczekiwane = NastepneWedlugZbioru(oczekiwane);
            ASSERT_EQ(Zywe(Kolonia), oczekiwane) << "colony " << kolonia << ", step " << krok;
        }
    }
}

}  // namespace
