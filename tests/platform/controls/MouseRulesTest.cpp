// Which control gets each pointer event: stacking, hit-testing, clicks, double-clicks, capture.
#include "tests/platform/controls/ControlsFixture.h"

#include <functional>

namespace {

// The tests run on the shared scene of ControlsFixture.h.
using MouseRulesTest = SceneTest;

// The input is queued whole and Expected is the complete log in order, so an event reaching the
// wrong control fails a row just as a missing one does.
struct MouseCase {
    const char* Name;
    std::vector<BackendEvent> Input;
    std::vector<std::string> Expected;
    // Runs on the shown scene before any input. Rows without a setup step leave it empty, and it
    // must be tested before the call because calling an empty std::function throws.
    std::function<void(TestScene&)> Before = {};
};

}  // namespace

// Input is in window pixels while the log is relative to the receiving control: A starts at 10,10,
// so Down(15, 15) is logged as "5,5". For a child of a panel both offsets count: "inner" starts at
// 10 + 5, 40 + 5, so a press at 45,55 is logged as "30,10".
TEST(MouseRules, EventSequencesReachTheRightControls)
{
    // clang-format off
    const std::vector<MouseCase> cases = {
        {"left press and release on one control: down, click, up",
            {Down(15, 15), Up(16, 16)},
            {"A down L 5,5", "A click", "A up L 6,6"}},
        {"press, drag out and back, release: the captor gets every move and still clicks",
            {Down(15, 15), Move(60, 15), Move(20, 20), Up(20, 20)},
            {"A down L 5,5", "A move 50,5", "A move 10,10", "A click", "A up L 10,10"}},
        {"release over another control: the captor gets it, no click",
            {Down(15, 15), Up(60, 15)},
            {"A down L 5,5", "A up L 50,5"}},
        {"capture goes on outside the window, with coordinates relative to the captor",
            {Down(15, 15), Move(-20, 150), Up(-20, 150)},
            {"A down L 5,5", "A move -30,140", "A up L -30,140"}},
        {"double-click: a mouse down for each press, a click for the first only",
            {Down(15, 15), Up(15, 15), DoubleDown(15, 15), Up(15, 15)},
            {"A down L 5,5", "A click", "A up L 5,5", "A down L dbl 5,5", "A up L 5,5"}},
        {"right press and release: down and up, no click",
            {Down(15, 15, mbRight), Up(15, 15, mbRight)},
            {"A down R 5,5", "A up R 5,5"}},
        {"right press does not capture: moves and release go to the control under the pointer",
            {Down(15, 15, mbRight), Move(60, 15), Up(60, 15, mbRight)},
            {"A down R 5,5", "B move 10,5", "B up R 10,5"}},
        {"middle press does not capture either",
            {Down(15, 15, mbMiddle), Up(60, 15, mbMiddle)},
            {"A down M 5,5", "B up M 10,5"}},
        {"a release outside the window after a right press reaches nobody",
            {Down(15, 15, mbRight), Up(-5, 15, mbRight)},
            {"A down R 5,5"}},
        {"other buttons during a left drag go to the captor",
            {Down(15, 15), Down(60, 15, mbRight), Up(60, 15, mbRight), Up(60, 15)},
            {"A down L 5,5", "A down R 50,5", "A up R 50,5", "A up L 50,5"}},
        {"a transparent label takes the mouse over its whole rectangle, not just its text",
            {Down(125, 25), Up(125, 25)},
            {"lab down L 35,15", "lab click", "lab up L 35,15"},
            [](TestScene& test) { test.lab->SetTransparent(true); }},
        {"a panel lies above a picture of the window created after it",
            {Down(45, 55), Up(45, 55)},
            {"inner down L 30,10", "inner click", "inner up L 30,10"}},
        {"a panel takes the mouse where none of its children is",
            {Down(12, 42), Up(12, 42)},
            {"P down L 2,2", "P click", "P up L 2,2"}},
        {"a panel clips its child: beyond the panel the picture below gets the press",
            {Down(55, 55), Up(55, 55)},
            {"late down L 15,5", "late click", "late up L 15,5"}},
        {"of two overlapping siblings the later lies above",
            {Down(115, 55), Up(115, 55), Down(105, 45), Up(105, 45)},
            {"C2 down L 5,5", "C2 click", "C2 up L 5,5", "C1 down L 5,5", "C1 click", "C1 up L 5,5"}},
        {"release over a sibling lying above the pressed control, inside the pressed one's rectangle: "
            "the captor gets it and clicks",
            {Down(105, 45), Up(115, 55)},
            {"C1 down L 5,5", "C1 click", "C1 up L 15,15"}},
        {"a hidden control is not hit",
            {Down(155, 15), Up(155, 15)},
            {"back down L 155,15", "back click", "back up L 155,15"}},
        {"a control on a hidden panel is not hit",
            {Down(160, 50), Up(160, 50)},
            {"back down L 160,50", "back click", "back up L 160,50"}},
        {"hiding the upper sibling uncovers the lower one",
            {Down(115, 55), Up(115, 55)},
            {"C1 down L 15,15", "C1 click", "C1 up L 15,15"},
            [](TestScene& test) { test.C2->Hide(); }},
        {"a control hidden while it holds the capture gets nothing more",
            {Down(15, 15), Move(16, 16), Up(16, 16)},
            {"A down L 5,5", "back move 16,16", "back up L 16,16"},
            [](TestScene& test) { test.A->OnMouseDown = [&test](TObject*, TMouseButton, TShiftState, int, int) {
                                          // This handler replaces the logging one that the scene
                                          // installed, so it has to write the "down" line itself
                                          // for the expected log to hold it.
                                          test.events.push_back("A down L 5,5");
                                          // Hiding A in the middle of its own press must also end
                                          // the capture. The move and the release then go by
                                          // position to "back", whose origin is the window's,
                                          // hence 16,16 in the log.
                                          test.A->Hide();
                                      }; }},
    };
    // clang-format on
    for (const MouseCase& mouseCase : cases) {
        SCOPED_TRACE(mouseCase.Name);
        // A fresh scene for each row, because Before may hide controls or replace handlers, and
        // the event log and the capture calls must start from nothing.
        TestScene scene;
        if (mouseCase.Before)
            mouseCase.Before(scene);
        // The whole sequence is queued before any of it is handled, so the release is already
        // waiting while the handler of the press runs.
        scene.Handle(mouseCase.Input);
        EXPECT_EQ(scene.events, mouseCase.Expected);
        // Every capture taken is given back by the end of each sequence.
        const auto taken = std::count(scene.backend.CaptureCalls.begin(), scene.backend.CaptureCalls.end(), true);
        // True stands for a capture taken and false for one given back. A left click records
        // {true, false}: 1 taken, 2 - 1 = 1 given back. A row that captures nothing compares 0
        // with 0. The cast keeps the subtraction and the comparison signed.
        EXPECT_EQ(taken, long(scene.backend.CaptureCalls.size()) - taken);
    }
}

TEST_F(MouseRulesTest, OnlyALeftPressCapturesThePointer)
{
    // These presses come before the left one, while the list must still be empty; afterwards a
    // capture of theirs could not be told from the left button's.
    Handle({Down(15, 15, mbRight), Up(15, 15, mbRight), Down(15, 15, mbMiddle), Up(15, 15, mbMiddle)});
    EXPECT_TRUE(backend.CaptureCalls.empty());
    // 300,300 lies outside the 200 x 100 window, and leaving it must not end the capture: the list
    // still holds the single true.
    Handle({Down(15, 15), Move(300, 300)});
    EXPECT_EQ(backend.CaptureCalls, std::vector<bool>{true});
    // The release is made outside the window too, and must still give the capture back.
    Handle({Up(300, 300)});
    EXPECT_EQ(backend.CaptureCalls, (std::vector<bool>{true, false}));
}

TEST_F(MouseRulesTest, MouseEventsCarryTheButtonsAndTheDoubleClickInTheShiftState)
{
    // The common log shows the button and "dbl" but not the rest of the shift state, so A gets
    // handlers that record the state itself.
    std::vector<TShiftState> down;
    std::vector<TShiftState> up;
    A->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) { down.push_back(shift); };
    A->OnMouseUp = [&](TObject*, TMouseButton, TShiftState shift, int, int) { up.push_back(shift); };
    Handle({Down(15, 15), Up(15, 15), DoubleDown(15, 15), Up(15, 15), Down(15, 15, mbRight), Up(15, 15, mbRight)});
    // At a press the state already includes the button going down, and the second press of a
    // double-click adds ssDouble to it.
    EXPECT_EQ(down, (std::vector<TShiftState>{ssLeft, ssLeft | ssDouble, ssRight}));
    // At a release the button going up is no longer in the state, so with no other button held it
    // is 0.
    EXPECT_EQ(up, (std::vector<TShiftState>{0, 0, 0}));
}

TEST_F(MouseRulesTest, TheSenderIsTheControlThatFired)
{
    // Starts as null so that a click that never fires fails the comparison below as well.
    TObject* sender = nullptr;
    A->OnClick = [&](TObject* s) { sender = s; };
    Handle({Down(15, 15), Up(15, 15)});
    EXPECT_EQ(sender, A);
}
