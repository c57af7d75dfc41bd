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
