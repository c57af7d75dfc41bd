// SDL's mouse events paired with the raw X events they come from, one row per rule of the table.
#include "platform/sdl/RawEventPairing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Step = std::function<void(RawEventPairing&)>;

X11RawEvent RawOf(X11RawEvent::Type kind)
{
    // Only the kind is set here; RawButton fills in the Button part, which the other kinds leave
    // at its default.
    X11RawEvent raw;
    raw.Kind = kind;
    return raw;
}

// A raw button event of the window at a window place (the screen's is 100 pixels further each
// way), by the server's clock.
X11RawEvent RawButton(bool pressed, unsigned button, unsigned long time, TPoint at = {10, 20})
{
    X11RawEvent raw = RawOf(X11RawEvent::Type::Button);
    // The default place (10, 20) gives the screen place (110, 120). The fixed offset lets the
    // button test work out the screen place from the window place, and would show the two swapped.
    raw.Button = {pressed, button, at, {at.X + 100, at.Y + 100}, time};
    return raw;
}

Step Raw(X11RawEvent raw)
{
    // Captured by value: the raw event passed in is a temporary, and the step runs later, when its
    // row's turn comes.
    return [raw](RawEventPairing& p) { p.RawSeen(raw); };
}
const Step Leave = Raw(RawOf(X11RawEvent::Type::Leave));
const Step Enter = Raw(RawOf(X11RawEvent::Type::Enter));
const Step RawMove = Raw(RawOf(X11RawEvent::Type::Motion));
const Step RawOther = Raw(RawOf(X11RawEvent::Type::Other));
// The answer is dropped because the step is there for its effect: asking about a move uses up the
// raw leave or raw move before it.
const Step SdlMoveHeld = [](RawEventPairing& p) { p.SdlMove(true); };
Step SdlButton(bool pressed, unsigned button)
{
    // Again only the effect counts: the call takes away the waiting raw button event whether or
    // not it matches, so a later call finds none.
    return [=](RawEventPairing& p) { p.SdlButton(pressed, button); };
}
// Forgets the press a double-click would be measured from; a raw press seen afterwards still
// pairs, but as a first one.
const Step Forget = [](RawEventPairing& p) { p.ForgetPresses(); };

}  // namespace

// The steps set up what the pairing has seen, and the move under test comes last. {RawMove, Enter}
// shows the later raw event replacing the earlier, {Leave, SdlMoveHeld} that one SDL move uses a
// leave up. Button events are kept apart from moves: after RawMove and an SDL press, the held move
// is still dropped.
TEST(RawEventPairing, SdlsMovesAreDroppedOrHandedOutAsTheRawEventBeforeSays)
{
    struct Row {
        const char* rule;
        std::vector<Step> before;
        bool buttonHeld;  // SDL's move has a button down
        bool handedOut;
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"after a leave: SDL's edge move is dropped",                  {Leave},            false, false},
        {"after a leave, with a button held: dropped too",             {Leave},            true,  false},
        {"after a raw move, a button held: SDL's copy is dropped",     {RawMove},          true,  false},
        {"after a raw move, no button held: SDL's move (XInput's)",    {RawMove},          false, true},
        {"after another raw event: SDL's move",                        {Leave, RawOther},  false, true},
        {"after an entry: SDL's move",                                 {Enter},            true,  true},
        {"a raw move, then another raw event: SDL's move counts",      {RawMove, Enter},   true,  true},
        {"no raw event before it: SDL's move",                         {},                 true,  true},
        {"a raw move pairs once: the next SDL move is handed out",     {RawMove, SdlMoveHeld}, true, true},
        {"a leave pairs once: the next SDL move is handed out",        {Leave, SdlMoveHeld}, false, true},
        {"a raw button event says nothing of moves",
            {Raw(RawButton(true, 1, 0))},                                                  true,  true},
        {"SDL's button event between leaves the raw move's copy paired",
            {RawMove, SdlButton(true, 1)},                                                 true,  false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // New for each row, since what a pairing remembers of one row's events would change the
        // next row's answer.
        RawEventPairing pairing;
        for (const Step& step : row.before)
            step(pairing);
        EXPECT_EQ(pairing.SdlMove(row.buttonHeld), row.handedOut);
    }
}

// Double-clicks are judged as raw presses are seen, even with no SDL event between them. Presses
// of button 1 at 1000 and 1300, one pixel apart each way, make a double; 1501 - 1000 = 501 ms does
// not. A double uses its presses up, so of 1000, 1100 and 1200 the third is a first again. Button
// 3 between two presses of button 1 breaks the pair, button 8 does not.
TEST(RawEventPairing, SdlsButtonEventsTakeTheRawOnesPlacesAndDoubleClicks)
{
    struct Row {
        const char* rule;
        std::vector<Step> before;
        bool pressed;
        unsigned button;
        bool paired;
        // Rows that expect no pairing leave this {}, and the loop moves on before comparing it.
        TPoint place;         // the raw event's window place, when paired
        bool secondOfDouble;  // when paired
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"a raw press pairs with SDL's press of the button",
            {Raw(RawButton(true, 1, 1000, {7, 8}))},                              true,  1, true,  {7, 8},   false},
        {"a raw release pairs with SDL's release of the button",
            {Raw(RawButton(false, 3, 1000, {-40, 600}))},                         false, 3, true,  {-40, 600}, false},
        {"the raw button event still pairs after other raw events",
            {Raw(RawButton(false, 1, 1000)), RawMove, Leave, RawOther},           false, 1, true,  {10, 20}, false},
        {"SDL's moves between do not take it",
            {Raw(RawButton(true, 2, 1000)), RawMove, SdlMoveHeld},                true,  2, true,  {10, 20}, false},
        {"another button: unpaired",
            {Raw(RawButton(true, 1, 1000))},                                      true,  3, false, {},       false},
        {"the other way (a release after a raw press): unpaired",
            {Raw(RawButton(true, 1, 1000))},                                      false, 1, false, {},       false},
        {"no raw button event: unpaired",
            {RawMove},                                                            true,  1, false, {},       false},
        {"a raw event pairs once: SDL's second press finds none",
            {Raw(RawButton(true, 1, 1000)), SdlButton(true, 1)},                  true,  1, false, {},       false},
        {"an unpaired SDL event still takes the raw one away",
            {Raw(RawButton(true, 1, 1000)), SdlButton(true, 3)},                  true,  1, false, {},       false},
        {"the raw event seen last is the one: an earlier press is gone",
            {Raw(RawButton(true, 1, 1000)), Raw(RawButton(false, 1, 1010))},      true,  1, false, {},       false},
        {"a second press soon, near, of the same button: a double-click's second",
            {Raw(RawButton(true, 1, 1000)), SdlButton(true, 1), Raw(RawButton(false, 1, 1050)),
             SdlButton(false, 1), Raw(RawButton(true, 1, 1300, {11, 21}))},       true,  1, true,  {11, 21}, true},
        {"the second press by the server's stamps, not when read: 501 ms is too late",
            {Raw(RawButton(true, 1, 1000)), SdlButton(true, 1), Raw(RawButton(true, 1, 1501))},
                                                                                  true,  1, true,  {10, 20}, false},
        {"another button's press between starts over",
            {Raw(RawButton(true, 1, 1000)), Raw(RawButton(true, 3, 1100)), Raw(RawButton(true, 1, 1200))},
                                                                                  true,  1, true,  {10, 20}, false},
        {"a side button's press (X's 8) does not come between",
            {Raw(RawButton(true, 1, 1000)), Raw(RawButton(true, 8, 1100)), Raw(RawButton(true, 1, 1200))},
                                                                                  true,  1, true,  {10, 20}, true},
        {"a third quick press starts over",
            {Raw(RawButton(true, 1, 1000)), Raw(RawButton(true, 1, 1100)), Raw(RawButton(true, 1, 1200))},
                                                                                  true,  1, true,  {10, 20}, false},
        {"presses forgotten (a modal box): no double-click across it",
            {Raw(RawButton(true, 1, 1000)), SdlButton(true, 1), Forget, Raw(RawButton(true, 1, 1100))},
                                                                                  true,  1, true,  {10, 20}, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        RawEventPairing pairing;
        for (const Step& step : row.before)
            step(pairing);
        const auto paired = pairing.SdlButton(row.pressed, row.button);
        // Settled before the optional is read: an answer other than the row's ends the whole test
        // here, so the later rows do not run.
        ASSERT_EQ(paired.has_value(), row.paired);
        // An expected miss has no raw event to compare, and reading through an empty optional is
        // undefined behaviour.
        if (!paired)
            continue;
        EXPECT_EQ(paired->Raw.Position, row.place);
        // The same offset RawButton added: a press at {7, 8} must come back with the screen place
        // (107, 108).
        EXPECT_EQ(paired->Raw.Screen, (TPoint{row.place.X + 100, row.place.Y + 100}));
        EXPECT_EQ(paired->SecondOfDouble, row.secondOfDouble);
    }
}
