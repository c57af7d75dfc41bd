// The pointer grab's rules, one row per cause, and the invariants between its flags over long runs.
#include "platform/sdl/PointerGrab.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// A fake grab function records the requests PointerGrab makes, and its methods are wrapped as
// steps so that tables can hold and replay them. One test brings a fresh grab to a state, applies
// one cause and compares the recorded requests and the resulting flags. The other applies random
// sequences and checks after each step that the flags agree with each other and with the last
// request. The record is shared, so it is cleared just before the step under test.
std::vector<bool> g_grabs;  // every call of the fake grab function, in order

void FakeGrab(bool on) { g_grabs.push_back(on); }

using Step = std::function<void(PointerGrab&)>;

const Step Want = [](PointerGrab& g) { g.CaptureWanted(true); };
const Step Unwant = [](PointerGrab& g) { g.CaptureWanted(false); };
const Step PressHeld = [](PointerGrab& g) { g.Pressed(true); };
const Step PressElsewhere = [](PointerGrab& g) { g.Pressed(false); };
const Step Release = [](PointerGrab& g) { g.Released(); };
// The last button going up is a release as well, so Released comes first and AllButtonsUp follows.
// Release alone stands for one button going up while others stay down.
const Step AllUp = [](PointerGrab& g) {
    g.Released();
    g.AllButtonsUp();
};
const Step Leave = [](PointerGrab& g) { g.PointerLeft(); };
const Step Enter = [](PointerGrab& g) { g.PointerEntered(); };
const Step Focus = [](PointerGrab& g) { g.FocusGained(); };
const Step Modal = [](PointerGrab& g) { g.ModalBoxOpened(); };

// The members are filled by position, in FlagsOf and in the rows' braces. All are bool, so
// changing their order would compile and silently swap expectations.
struct Flags {
    bool wanted, sdlGrab, pressHolds, heldForPress, holdInDoubt;
    bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const PointerGrab& g)
{
    return {g.Wanted(), g.SdlGrab(), g.PressHolds(), g.HeldForPress(), g.HoldInDoubt()};
}

// Names the flags in a failure message; gtest has no printer for this struct and would show its
// bytes.
std::string Describe(const Flags& f)
{
    return std::string("wanted ") + (f.wanted ? "1" : "0") + ", sdl " + (f.sdlGrab ? "1" : "0") + ", pressHolds "
        + (f.pressHolds ? "1" : "0") + ", heldForPress " + (f.heldForPress ? "1" : "0") + ", inDoubt "
        + (f.holdInDoubt ? "1" : "0");
}

// The string cause labels the row in failure output, while cause_ is the step applied. An empty
// grabs means SDL must not be asked at all, which differs from {false}, a request to let go.
struct Row {
    const char* cause;
    std::vector<Step> before;  // brings the grab to the state the cause meets
    Step cause_;
    std::vector<bool> grabs;  // what the cause asks of SDL
    Flags after;
};

}  // namespace

TEST(PointerGrab, EachCauseLeavesThePointerWithTheHolderItsRuleNames)
{
    // clang-format off
    //                 wanted  sdl    holds  forPress doubt
    const std::vector<Row> rows = {
        {"capture wanted, no press holds: SDL grabs", {}, Want, {true},
            {true,  true,  false, false, false}},
        {"capture wanted during a held press: X's hold does", {PressHeld}, Want, {},
            {true,  false, true,  false, false}},
        {"capture off lets SDL's grab go", {Want}, Unwant, {false},
            {false, false, false, false, false}},
        {"capture off keeps a grab held for a press", {Enter, PressHeld, Want}, Unwant, {},
            {false, true,  false, true,  false}},
        {"press, X holds it", {}, PressHeld, {},
            {false, false, true,  false, false}},
        {"press in doubt after the pointer came in: SDL holds it", {Enter}, PressHeld, {true},
            {false, true,  false, true,  false}},
        {"press in doubt while SDL already grabs: not held for the press", {Want, Enter}, PressHeld, {},
            {true,  true,  false, false, false}},
        {"press not from our window holds nothing, ends the doubt", {Enter}, PressElsewhere, {},
            {false, false, false, false, false}},
        {"release: the press no longer holds", {PressHeld}, Release, {},
            {false, false, false, false, false}},
        {"all buttons up lets go of the grab held for the press", {Enter, PressHeld}, AllUp, {false},
            {false, false, false, false, false}},
        {"all buttons up during a capture leaves the grab to it", {Enter, PressHeld, Want}, AllUp, {},
            {true,  true,  false, false, false}},
        {"a release with buttons still down keeps the grab for the press",
            {Enter, PressHeld}, Release, {},
            {false, true,  false, true,  false}},
        {"pointer left during a capture X holds: SDL grabs", {PressHeld, Want}, Leave, {true},
            {true,  true,  true,  false, false}},
        {"pointer left without a capture: nothing", {PressHeld}, Leave, {},
            {false, false, true,  false, false}},
        {"pointer came back: the next press is in doubt", {}, Enter, {},
            {false, false, false, false, true}},
        {"focus gained with a capture wanted: the grab is asked again", {Want}, Focus, {true},
            {true,  true,  false, false, true}},
        {"focus gained during a capture X holds: SDL grabs", {PressHeld, Want}, Focus, {true},
            {true,  true,  true,  false, true}},
        {"focus gained without a capture: only doubt", {}, Focus, {},
            {false, false, false, false, true}},
        {"modal box ends the capture and the press's grab", {Enter, PressHeld, Want}, Modal, {false},
            {false, false, false, false, false}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cause);
        PointerGrab grab(FakeGrab);
        for (const Step& step : row.before)
            step(grab);
        // The preparing steps may have asked for grabs themselves. In "capture off keeps a grab
        // held for a press", Enter puts the next press in doubt and PressHeld then records true;
        // once that is cleared, Unwant must record nothing, because the press still needs the
        // grab.
        g_grabs.clear();
        row.cause_(grab);
        EXPECT_EQ(g_grabs, row.grabs);
        EXPECT_EQ(FlagsOf(grab), row.after) << Describe(FlagsOf(grab));
    }
}

TEST(PointerGrab, KeepsItsInvariantsOverAnyOrderOfCauses)
{
    struct Cause {
        const char* name;
        Step step;
    };
    const std::vector<Cause> causes = {{"capture wanted", Want}, {"capture off", Unwant}, {"press held", PressHeld},
        {"press elsewhere", PressElsewhere}, {"release", Release}, {"all up", AllUp}, {"left", Leave},
        {"came back", Enter}, {"focus", Focus}, {"modal box", Modal}};
    // The fixed seed makes the generator repeat its numbers on each run. How the distribution maps
    // them to causes is left to the standard library, so the sequences may differ between
    // implementations.
    std::mt19937 random(19);
    for (int run = 0; run < 200; ++run) {
        PointerGrab grab(FakeGrab);
        // A new grab starts without SDL's grab, so false is right before any request has been
        // made.
        bool told = false;  // what SDL was last told
        std::string history;
        for (int i = 0; i < 40; ++i) {
            const Cause& cause = causes[std::uniform_int_distribution<std::size_t>(0, causes.size() - 1)(random)];
            history += std::string(cause.name) + "; ";
            // The trace holds all the steps so far, so a failure prints the exact sequence needed
            // to replay it.
            SCOPED_TRACE(history);
            // Must be read before the step changes it; it is what a request is later compared
            // with.
            const bool before = grab.SdlGrab();
            g_grabs.clear();
            cause.step(grab);
            // One cause may ask at most once. An off and on within one step would otherwise pass
            // unseen, as told keeps only the last request.
            ASSERT_LE(g_grabs.size(), 1U);
            if (!g_grabs.empty()) {
                // Only a retry after the focus came and the modal box's clean sweep may repeat
                // what SDL was told already.
                const std::string name = cause.name;
                // The row with {Want} and Focus shows such a repeat: SDL grabs already and true is
                // asked again. The names are compared as text, so renaming either entry in causes
                // means changing it here too.
                const bool mayRepeat = name == "focus" || name == "modal box";
                EXPECT_TRUE(mayRepeat || g_grabs.back() != before) << "asked SDL for what was already so";
                told = g_grabs.back();
            }
            // Checked even when nothing was asked: the flag may not change without SDL being told.
            EXPECT_EQ(grab.SdlGrab(), told);
            // This check and the next are implications: held for a press implies SDL's grab, and
            // SDL's grab implies a capture or a held press. A wanted capture does not imply SDL's
            // grab, since X's hold may serve it, as in the row with {PressHeld} and Want.
            EXPECT_TRUE(!grab.HeldForPress() || grab.SdlGrab()) << "a grab held for a press is SDL's";
            EXPECT_TRUE(grab.Wanted() || grab.HeldForPress() || !grab.SdlGrab())
                << "SDL grabs with neither a capture nor a press to hold for";
        }
    }
}
