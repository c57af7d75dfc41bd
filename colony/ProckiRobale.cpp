// The colony's grids, the board outline and the generation step.
#include "colony/ProckiRobale.h"

#include <cstring>

TSiatka Kolonia = {};
TSiatka NowaKolonia = {};

void CzyscKolonie()
{
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            Kolonia(kolumna, wiersz) = false;
}

void CzyscNowaKolonie()
{
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            NowaKolonia(kolumna, wiersz) = false;
}

// The frame of the painted board cuts three corners off the grid: a square notch at the bottom
// left (columns 1 to 5 of rows 19 to 22), a 45-degree bevel at the bottom right (column 38 loses
// rows 18 to 22, column 37 rows 19 to 22, ... column 34 row 22) and another at the top right
// (row 1 loses columns 34 to 38, row 2 columns 35 to 38, ... row 5 column 38). The cells there
// keep their place in the grid but never hold a creature. The step asks this of every cell, so
// each corner is one comparison: a bevel is a line of constant column + row or column - row.
bool PozaPlansza(int kolumna, int wiersz)
{
    return (kolumna <= 5 && wiersz >= 19) || kolumna + wiersz >= 56 || kolumna - wiersz >= 33;
}

// Positions beyond the grid's edges count as empty and are never read. Cells outside the outline
// are read like any other; they are always empty unless someone wrote one by hand.
int LiczSasiadow(int kolumna, int wiersz)
{
    const bool wyzej = wiersz - 1 >= 1;
    const bool nizej = wiersz + 1 <= LiczbaWierszy;
    const bool lewo = kolumna - 1 >= 1;
    const bool prawo = kolumna + 1 <= LiczbaKolumn;

    // Each probe adds 0 or 1 without a branch on the cell itself: live cells are scattered, and
    // a branch per probe would be mispredicted about as often as not.
    int n = 0;
    n += wyzej && Kolonia(kolumna, wiersz - 1);
    n += nizej && Kolonia(kolumna, wiersz + 1);
    n += lewo && Kolonia(kolumna - 1, wiersz);
    n += prawo && Kolonia(kolumna + 1, wiersz);
    n += lewo && wyzej && Kolonia(kolumna - 1, wiersz - 1);
    n += lewo && nizej && Kolonia(kolumna - 1, wiersz + 1);
    n += prawo && wyzej && Kolonia(kolumna + 1, wiersz - 1);
    n += prawo && nizej && Kolonia(kolumna + 1, wiersz + 1);
    return n;
}

// An empty cell comes alive with exactly three live neighbours; otherwise it stays as the
// step's clearing left it.
void Narodziny(int kolumna, int wiersz)
{
    if (LiczSasiadow(kolumna, wiersz) == 3)
        NowaKolonia(kolumna, wiersz) = true;
}

// A live cell stays alive with two or three live neighbours and dies of loneliness or crowding.
void Przezycie(int kolumna, int wiersz)
{
    const int n = LiczSasiadow(kolumna, wiersz);
    NowaKolonia(kolumna, wiersz) = n == 2 || n == 3;
}

// Reads only Kolonia and writes only NowaKolonia, so every cell's fate rests on the old
// generation alone.
void ObliczNowaKolonie()
{
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz) {
            if (PozaPlansza(kolumna, wiersz))
                continue;
            if (Kolonia(kolumna, wiersz))
                Przezycie(kolumna, wiersz);
            else
                Narodziny(kolumna, wiersz);
        }
}

void KolejnePokolenie(const WidokPlanszy& widok)
{
    CzyscNowaKolonie();
    ObliczNowaKolonie();
    widok.ZmazKolonie();
    std::memcpy(&Kolonia, &NowaKolonia, sizeof(TSiatka));
    widok.RysujKolonie();
}
