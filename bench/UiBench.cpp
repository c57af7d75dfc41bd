// The next-generation command as the user gives it: a click on the button on a busy colony, the
// step drawn through the board picture, and the frame composed and presented (null display).
#include "assets/EmbeddedResources.h"
#include "ui/UGlowny.h"
#include "board/Plansza.h"
#include "platform/controls/Application.h"
#include "platform/null/NullBackend.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void BM_GenerujPokoleniePrzyciskiem(benchmark::State& state)
{
    InstallResources(EmbeddedResources());
    NullBackend backend;
    TApplication application(backend);
    application.CreateForm(FGlowny);
    application.ShowMainForm();
    backend.PushClick(79, 499);  // show the board
    application.ProcessMessages();

    std::mt19937 los(11);
    std::bernoulli_distribution zywa(0.4);
    auto zasiej = [&] {
        ZacznijOdNowa();
        for (int c = 1; c <= LiczbaKolumn; ++c)
            for (int r = 1; r <= LiczbaWierszy; ++r)
                if (!PozaPlansza(c, r) && zywa(los)) {
                    Kolonia(c, r) = true;
                    RysujKomorke(1, c, r);
                }
        application.ProcessMessages();
    };
    zasiej();
    int frames = backend.FramesPresented;
    for (auto _ : state) {
        backend.PushClick(598, 502);  // the next-generation button
        application.ProcessMessages();
        if (NumerPokolenia % 50 == 0) {  // keep it busy: a soup settles after a few hundred steps
            state.PauseTiming();
            zasiej();
            state.ResumeTiming();
        }
    }
    state.counters["frames/step"] =
        benchmark::Counter(double(backend.FramesPresented - frames) / double(state.iterations()));
    FGlowny = nullptr;
    ZwolnijPlansze();
}
BENCHMARK(BM_GenerujPokoleniePrzyciskiem)->Unit(benchmark::kMicrosecond);

}  // namespace
