// Shared helpers for the colony tests: cells as sets, grids set from sets and read back.
#pragma once

#include "colony/ProckiRobale.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using Komorki = std::set<std::pair<int, int>>;  // (column, row)

inline void UstawKolonie(const Komorki& komorki)
{
    CzyscKolonie();
    for (auto [kolumna, wiersz] : komorki)
        Kolonia(kolumna, wiersz) = true;
}

inline Komorki Zywe(const TSiatka& siatka)
{
    Komorki wynik;
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            if (siatka(kolumna, wiersz))
                wynik.insert({kolumna, wiersz});
    return wynik;
}

// The cut corners as the frame draws them, area by area and line by line.
inline Komorki RogiPoza()
{
    Komorki rogi;
    const int odKolumny[] = {34, 35, 36, 37, 38};  // top-right bevel, rows 1 to 5
    for (int r = 1; r <= 5; ++r)
        for (int c = odKolumny[r - 1]; c <= 38; ++c)
            rogi.insert({c, r});
    const int odWiersza[] = {22, 21, 20, 19, 18};  // bottom-right bevel, columns 34 to 38
    for (int c = 34; c <= 38; ++c)
        for (int r = odWiersza[c - 34]; r <= 22; ++r)
            rogi.insert({c, r});
    for (int c = 1; c <= 5; ++c)  // bottom-left notch
        for (int r = 19; r <= 22; ++r)
            rogi.insert({c, r});
    return rogi;
}

inline void NicNieRob() {}
inline constexpr WidokPlanszy PustyWidok{NicNieRob, NicNieRob};

// Every test starts from two empty grids.
class ColonyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CzyscKolonie();
        CzyscNowaKolonie();
    }
};
