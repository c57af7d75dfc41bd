// The picture of the board on the program's own pictures: set-up, drawing a full board, and a
// generation step through the board view.
#include "assets/EmbeddedResources.h"
#include "board/Plansza.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Points the board at a picture of its own and sets it up, for the length of one benchmark.
struct Plansza {
    Plansza()
    {
        InstallResources(EmbeddedResources());
        ObrazPlanszy = &obraz;
        UstawPlansze();
        CzyscKolonie();
        CzyscNowaKolonie();
    }
    ~Plansza()
    {
        ZwolnijPlansze();
        ObrazPlanszy = nullptr;
    }
    TPicture obraz;
};

// Decoding the 578 x 354 background into BitmapaTla and copying it to the board image.
void BM_UstawPlansze(benchmark::State& state)
{
    Plansza plansza;
    for (auto _ : state)
        UstawPlansze();
}
BENCHMARK(BM_UstawPlansze)->Unit(benchmark::kMillisecond);

// RysujKolonie with all 836 cells live: 836 sprite reads and copies.
void BM_RysujKolonieWszystkie(benchmark::State& state)
{
    Plansza plansza;
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            Kolonia(kolumna, wiersz) = true;
    for (auto _ : state)
        RysujKolonie();
}
BENCHMARK(BM_RysujKolonieWszystkie)->Unit(benchmark::kMicrosecond);

// One whole generation step through the board view, from the same half-full random soup each
// time: erase the old generation, compute, draw the new one.
void BM_KrokPrzezWidok(benchmark::State& state)
{
    Plansza plansza;
    std::uint32_t ziarno = 7;
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz) {
            ziarno = ziarno * 1664525 + 1013904223;
            Kolonia(kolumna, wiersz) = !PozaPlansza(kolumna, wiersz) && (ziarno >> 31) != 0;
        }
    const TSiatka zupa = Kolonia;
    RysujKolonie();
    for (auto _ : state) {
        Kolonia = zupa;
        KolejnePokolenie(WidokObrazuPlanszy);
    }
    int zywe = 0;
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            zywe += zupa(kolumna, wiersz);
    state.counters["live before"] = zywe;
}
BENCHMARK(BM_KrokPrzezWidok)->Unit(benchmark::kMicrosecond);

}  // namespace
