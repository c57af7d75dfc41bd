// The next-generation command as the user gives it: a click on the button on a busy colony, the
// step drawn through the board picture, the frame composed and presented (null display) and the
// window described to the access layer; with and without the description, and its parts alone.
#include "assets/EmbeddedResources.h"
#include "ui/UGlowny.h"
#include "ui/Opis.h"
#include "board/Plansza.h"
#include "platform/controls/Application.h"
#include "platform/null/NullBackend.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Argument 1: the window describes itself after each step, as the program does; 0: it does not.
void BM_GenerujPokoleniePrzyciskiem(benchmark::State& state)
{
    InstallResources(EmbeddedResources());
    NullBackend backend;
    TApplication application(backend);
    application.CreateForm(FGlowny);
    if (state.range(0) == 0)
        FGlowny->DescribeWith({});
    application.ShowMainForm();
    backend.PushClick(79, 499);  // show the board
    application.ProcessMessages();
    const int described = backend.Descriptions;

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
    state.counters["described/step"] =
        benchmark::Counter(double(backend.Descriptions - described) / double(state.iterations()));
    FGlowny = nullptr;
    ZwolnijPlansze();
}
BENCHMARK(BM_GenerujPokoleniePrzyciskiem)->ArgName("opis")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A move over a button that changes nothing: the round's cost when nothing changed, with the
// description built and compared (1) or not (0).
void BM_RuchBezZmian(benchmark::State& state)
{
    InstallResources(EmbeddedResources());
    NullBackend backend;
    TApplication application(backend);
    application.CreateForm(FGlowny);
    if (state.range(0) == 0)
        FGlowny->DescribeWith({});
    application.ShowMainForm();
    backend.PushClick(79, 499);  // show the board
    application.ProcessMessages();
    int x = 0;
    for (auto _ : state) {
        backend.PushMove(590 + (x++ & 7), 502);  // over the next-generation button
        application.ProcessMessages();
    }
    FGlowny = nullptr;
    ZwolnijPlansze();
}
BENCHMARK(BM_RuchBezZmian)->ArgName("opis")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The description's parts on their own, for a busy colony on a shown board: the ui filling it
// from the controls and the colony and comparing it with the last (the window's share of a round),
// and the web backend's JSON of it compared with what it sent last.
void BM_OpiszOkno(benchmark::State& state)
{
    InstallResources(EmbeddedResources());
    NullBackend backend;
    TApplication application(backend);
    application.CreateForm(FGlowny);
    application.ShowMainForm();
    backend.PushClick(79, 499);
    application.ProcessMessages();
    std::mt19937 los(11);
    std::bernoulli_distribution zywa(0.4);
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaWierszy; ++r)
            Kolonia(c, r) = !PozaPlansza(c, r) && zywa(los);
    WindowDescription opis, poprzedni;
    OpiszOkno(poprzedni);
    const bool json = state.range(0) == 1;
    const std::string wyslany = DescriptionJson(poprzedni, true);
    std::size_t bajty = 0;
    for (auto _ : state) {
        if (json) {
            const std::string nowy = DescriptionJson(poprzedni, true);
            bajty = nowy.size();
            benchmark::DoNotOptimize(nowy == wyslany);
        } else {
            OpiszOkno(opis);
            benchmark::DoNotOptimize(opis == poprzedni);
        }
    }
    if (json)
        state.counters["JSON bytes"] = double(bajty);
    FGlowny = nullptr;
    ZwolnijPlansze();
}
BENCHMARK(BM_OpiszOkno)->ArgName("json")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
