// The window shell: dragging by the title strip, minimising, closing.
#include "tests/ui/WindowFixture.h"

#include <utility>

namespace {

using ShellTest = WindowTest;

// Where the drags take hold of the title strip, in client pixels: the pointer's offset from the
// window's top-left corner, which a drag keeps.
constexpr TPoint Grip{100, 10};

// The pointer is where the system says; the window follows its movement since the last step.
TEST_F(ShellTest, ADragKeepsTheWindowsOffsetToThePointer)
{
    const TPoint start{FGlowny->Left(), FGlowny->Top()};
    backend.Pointer = {start.X + Grip.X, start.Y + Grip.Y};
    backend.PushDown(Grip.X, Grip.Y);
    application->ProcessMessages();
    // Moves far outside the strip and the window still reach it (the left press captured it).
    const TPoint pointer[] = {{start.X + 400, start.Y + 300}, {start.X - 250, start.Y + 600},
        {start.X + Grip.X + 1, start.Y + Grip.Y + 1}};
    for (const auto p : pointer) {
        backend.Pointer = p;
        backend.PushMove(p.X - FGlowny->Left(), p.Y - FGlowny->Top(), ssLeft);
        application->ProcessMessages();
        EXPECT_EQ(p.X - FGlowny->Left(), Grip.X);
        EXPECT_EQ(p.Y - FGlowny->Top(), Grip.Y);
    }
    backend.PushUp(Grip.X, Grip.Y);
    application->ProcessMessages();
    EXPECT_FALSE(Przesuwanie);

    // Without a drag in progress, moving over the strip does nothing.
    const TPoint before{FGlowny->Left(), FGlowny->Top()};
    backend.Pointer = {before.X + 200, before.Y + 12};
    Move(200, 12);
    EXPECT_EQ((TPoint{FGlowny->Left(), FGlowny->Top()}), before);
}

// The pointer is read when each step is handled, never taken from the events: a drag made during
// the alert's pause moves nothing, since by the time its steps are handled the pointer has stopped;
// one begun in the pause and continued after it moves by what was made after it.
TEST_F(ShellTest, ADragMadeDuringTheAlertsPauseMovesByWhatWasMadeAfterItOnly)
{
    ShowBoard();
    const TPoint start{FGlowny->Left(), FGlowny->Top()};
    const TPoint stopped{start.X + Grip.X + 100, start.Y + Grip.Y + 80};  // where the pause's drag ends
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "released in the pause" : "held past the pause");
        bool made = false;  // the drag, in the first pause only
        backend.OnSleep = [&](unsigned) {
            if (std::exchange(made, true))
                return;
            backend.PushDown(Grip.X, Grip.Y);
            for (int i = 1; i <= 4; ++i)
                backend.PushMove(Grip.X + 25 * i, Grip.Y + 20 * i, ssLeft);
            if (released)
                backend.PushUp(Grip.X + 100, Grip.Y + 80);
            backend.Pointer = stopped;
        };
        PressBoard(20, 20);
        EXPECT_EQ((TPoint{FGlowny->Left(), FGlowny->Top()}), start);
        EXPECT_EQ(Przesuwanie, !released);
    }
    backend.Pointer = {stopped.X + 60, stopped.Y + 40};
    backend.PushMove(Grip.X + 60, Grip.Y + 40, ssLeft);
    application->ProcessMessages();
    EXPECT_EQ((TPoint{FGlowny->Left(), FGlowny->Top()}), (TPoint{start.X + 60, start.Y + 40}));
    backend.PushUp(Grip.X, Grip.Y);
    application->ProcessMessages();
    EXPECT_FALSE(Przesuwanie);
}

TEST_F(ShellTest, ARightPressOnTheStripDragsTooButOnlyOverTheStrip)
{
    const TPoint start{FGlowny->Left(), FGlowny->Top()};
    backend.Pointer = {start.X + Grip.X, start.Y + Grip.Y};
    backend.PushDown(Grip.X, Grip.Y, mbRight);
    application->ProcessMessages();
    EXPECT_TRUE(Przesuwanie);
    backend.Pointer = {start.X + Grip.X + 30, start.Y + Grip.Y + 2};
    Move(Grip.X + 30, Grip.Y + 2);
    EXPECT_EQ((TPoint{FGlowny->Left(), FGlowny->Top()}), (TPoint{start.X + 30, start.Y + 2}));
    backend.PushUp(Grip.X, Grip.Y, mbRight);
    application->ProcessMessages();
    EXPECT_FALSE(Przesuwanie);
}

TEST_F(ShellTest, TheMinimiseSpotIconifiesAndKeepsEverything)
{
    ShowBoard();
    PressBoard(CellX(10), CellY(10));
    Click(652 + 8, 5 + 8);
    EXPECT_EQ(backend.Minimizes, 1);
    EXPECT_TRUE(Kolonia(10, 10));
    EXPECT_TRUE(FGlowny->PPlansza->Visible());
}

TEST_F(ShellTest, TheCloseSpotEndsTheLoopWithoutTheCloseStep)
{
    Click(673 + 8, 5 + 8);
    EXPECT_TRUE(application->Terminated());
    EXPECT_TRUE(BitmapaTla);  // released only by a close command from the system
}

TEST_F(ShellTest, ACloseCommandFromTheSystemRunsTheCloseStepOnce)
{
    // Counts the window's close step, passing each call on to the window's own handler.
    int closeSteps = 0;
    FGlowny->OnClose = [&closeSteps, step = FGlowny->OnClose](TObject* sender, TCloseAction& action) {
        ++closeSteps;
        step(sender, action);
    };
    backend.PushClose();
    application->ProcessMessages();
    EXPECT_TRUE(application->Terminated());
    EXPECT_FALSE(BitmapaTla);
    EXPECT_EQ(closeSteps, 1);
    // Ending the loop and taking the application down run it no second time.
    application->ProcessMessages();
    application.reset();
    FGlowny = nullptr;
    EXPECT_EQ(closeSteps, 1);
}

}  // namespace
