// The rules of the colony: the two grids, the board outline and the generation step (B3/S23).
#pragma once

#include <cstdint>

constexpr int LiczbaKolumn = 38;
constexpr int LiczbaWierszy = 22;

// A grid of 38 x 22 one-byte cells addressed as (column, row), both counted from 1. The cells
// of one column lie together, row 1 first, and the columns follow one another, so the whole
// grid is one block of 836 bytes and is copied as one.
struct TSiatka {
    bool Komorki[LiczbaKolumn][LiczbaWierszy];

    bool& operator()(int kolumna, int wiersz) { return Komorki[kolumna - 1][wiersz - 1]; }
    bool operator()(int kolumna, int wiersz) const { return Komorki[kolumna - 1][wiersz - 1]; }
};
static_assert(sizeof(TSiatka) == 836);

// The current generation, which the board shows and the user edits, and the next one, which
// the step builds before it replaces the current one. Both empty at start.
extern TSiatka Kolonia;
extern TSiatka NowaKolonia;

void CzyscKolonie();
void CzyscNowaKolonie();

// True for the 50 cells in the three corners that the board's frame cuts off.
bool PozaPlansza(int kolumna, int wiersz);

// What the step asks of the picture of the board: erase every cell live in Kolonia, then draw
// every cell live in Kolonia. Each reads Kolonia at the moment it is called.
struct WidokPlanszy {
    void (*ZmazKolonie)();
    void (*RysujKolonie)();
};

int LiczSasiadow(int kolumna, int wiersz);
void Narodziny(int kolumna, int wiersz);
void Przezycie(int kolumna, int wiersz);
void ObliczNowaKolonie();

// One generation: clear NowaKolonia, compute it from Kolonia, erase the old generation through
// the view, replace Kolonia, draw the new generation through the view.
void KolejnePokolenie(const WidokPlanszy& widok);
