// The cost of one generation step without a picture, on a random colony inside the outline.
#include "colony/ProckiRobale.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void NicNieRob() {}

void LosowaKolonia(double gestosc)
{
    std::mt19937 los(7);
    std::bernoulli_distribution zywa(gestosc);
    CzyscKolonie();
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaWierszy; ++r)
            Kolonia(c, r) = !PozaPlansza(c, r) && zywa(los);
}

void BM_KolejnePokolenie(benchmark::State& state)
{
    const WidokPlanszy widok{NicNieRob, NicNieRob};
    for (auto _ : state) {
        state.PauseTiming();
        LosowaKolonia(0.35);
        state.ResumeTiming();
        KolejnePokolenie(widok);
        benchmark::DoNotOptimize(Kolonia);
    }
}
BENCHMARK(BM_KolejnePokolenie);

// The same, letting the colony evolve: no pause around the set-up, reseeded when it dies out.
void BM_KolejnePokolenieCiagiem(benchmark::State& state)
{
    const WidokPlanszy widok{NicNieRob, NicNieRob};
    LosowaKolonia(0.35);
    for (auto _ : state) {
        KolejnePokolenie(widok);
        benchmark::DoNotOptimize(Kolonia);
    }
}
BENCHMARK(BM_KolejnePokolenieCiagiem);

}  // namespace
