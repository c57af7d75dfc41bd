// Tooltips after the pause over controls whose hint is on, and the pointer's shape.
#include "tests/platform/controls/ControlsFixture.h"

#include "platform/backend/Placement.h"
#include "platform/controls/HintWindow.h"

namespace {

// A background, a hand-cursor label "close" (x 150-166, y 5-21) with its tooltip on, and a
// picture "plain" (x 10-59, y 10-39) that has a hint text but its tooltip off.
class HintTest : public ControlsTest {
protected:
    HintTest()
    {
        AddImage("back", form, {0, 0, 200, 100}, BackColor);
        plain = AddImage("plain", form, {10, 10, 60, 40});
        plain->SetHint("Not shown");
        close = AddLabel("close", form, {150, 5, 167, 22}, "");
        close->SetTransparent(true);
        close->SetCursor(crHandPoint);
        close->SetHint("Zamknij");
        close->SetShowHint(true);
        application.ShowMainForm();
    }

    // Lets the loop wait once more: an event queued beforehand ends the wait at once, and the
    // recorded timeout tells whether a tooltip pause was pending.
    int NextWait()
    {
        application.HandleMessage();
        return backend.WaitTimeouts.back();
    }

    TImage* plain = nullptr;
    TLabel* close = nullptr;
};

}  // namespace

TEST_F(HintTest, ATooltipShowsWhenThePauseIsOverNotBefore)
{
    Handle({Move(155, 10)});
    EXPECT_TRUE(backend.Popups.empty());

    // Nothing is queued: the loop waits the rest of the pause and the backend times out.
    application.HandleMessage();
    const int waited = backend.WaitTimeouts.back();
    EXPECT_GT(waited, 0);
    EXPECT_LE(waited, 500);
    ASSERT_EQ(backend.Popups.size(), 1u);
    EXPECT_TRUE(backend.PopupVisible);
    const TPoint window = backend.Position;
    EXPECT_EQ(backend.PopupPosition, (TPoint{window.X + 155, window.Y + 10 + PopupBelowPointer}));

    // Moving within the control keeps it and does not start another pause.
    backend.PushMove(156, 11);
    EXPECT_EQ(NextWait(), -1);
    EXPECT_TRUE(backend.PopupVisible);
    EXPECT_EQ(backend.Popups.size(), 1u);
}

TEST_F(HintTest, TheTooltipHasTheStandardLook)
{
    Handle({Move(155, 10)});
    application.HandleMessage();
    ASSERT_EQ(backend.Popups.size(), 1u);
    const TBitmap& tip = backend.Popups.back();
    // "Zamknij": 7 cells of the null font, 6 x 13, inside a one-pixel border and a padding of
    // two pixels at the sides and one above and below: 42 + 2 * 3 by 13 + 2 * 2.
    EXPECT_EQ(tip.Width(), 48);
    EXPECT_EQ(tip.Height(), 17);
    const TCanvas& canvas = *tip.Canvas();
    EXPECT_EQ(canvas.Pixel(0, 0), 0x000000u) << "border";
    EXPECT_EQ(canvas.Pixel(tip.Width() - 1, tip.Height() - 1), 0x000000u) << "border";
    EXPECT_EQ(canvas.Pixel(1, 1), 0xFFFFE1u) << "pale yellow box";
    EXPECT_EQ(canvas.Pixel(2, 1), 0xFFFFE1u) << "padding left of the text";
    EXPECT_EQ(canvas.Pixel(3, 1), 0xFFFFE1u) << "padding above the text";
    EXPECT_EQ(canvas.Pixel(3, 2), 0x000000u) << "black text";
    EXPECT_EQ(canvas.Pixel(tip.Width() - 4, tip.Height() - 3), 0x000000u) << "black text";
    EXPECT_EQ(canvas.Pixel(tip.Width() - 3, tip.Height() - 3), 0xFFFFE1u) << "padding right of the text";
    EXPECT_EQ(canvas.Pixel(tip.Width() - 4, tip.Height() - 2), 0xFFFFE1u) << "padding below the text";
}

TEST_F(HintTest, NoTooltipWhereTheHintIsOff)
{
    Handle({Move(20, 20)});
    backend.PushMove(21, 21);
    EXPECT_EQ(NextWait(), -1) << "no pause is pending, so the loop waits without a timeout";
    EXPECT_TRUE(backend.Popups.empty());
}

TEST_F(HintTest, TheWindowWaitsTheApplicationsHintPauseAsItStandsNow)
{
    // Set once the window is up; a window that kept the pause it was created with waits 500 ms.
    application.SetHintPause(std::chrono::minutes(1));
    Handle({Move(155, 10)});
    application.HandleMessage();
    const int waited = backend.WaitTimeouts.back();
    EXPECT_GT(waited, 500);
    EXPECT_LE(waited, 60'000);
    EXPECT_TRUE(backend.PopupVisible);
}

TEST_F(HintTest, TheTooltipGoesWhenThePointerLeavesTheControlOrAButtonIsPressed)
{
    struct Case {
        const char* Name;
        BackendEvent Event;
    };
    for (const Case& leaving : {Case{"onto another control", Move(20, 20)}, Case{"out of the window", MouseLeave()},
             Case{"a press on the control", Down(155, 10)}}) {
        SCOPED_TRACE(leaving.Name);
        Handle({Up(155, 10), Move(100, 90), Move(155, 10)});
        application.HandleMessage();
        ASSERT_TRUE(backend.PopupVisible);
        Handle({leaving.Event});
        EXPECT_FALSE(backend.PopupVisible);
    }
}

TEST_F(HintTest, APendingTooltipIsCancelledWhenThePointerLeavesInTheMeantime)
{
    Handle({Move(155, 10), Move(20, 20)});
    backend.PushMove(21, 21);
    EXPECT_EQ(NextWait(), -1);
    EXPECT_TRUE(backend.Popups.empty());
}

TEST_F(HintTest, AfterAClickTheTooltipWaitsForThePointerToComeBack)
{
    Handle({Move(155, 10), Down(155, 10), Up(155, 10)});
    backend.PushMove(156, 10);
    EXPECT_EQ(NextWait(), -1);
    Handle({Move(100, 90), Move(155, 10)});
    application.HandleMessage();
    EXPECT_TRUE(backend.PopupVisible);
}

TEST_F(HintTest, ThePointerShapeIsSetOnlyWhenItChanges)
{
    Handle({Move(20, 20), Move(155, 10), Move(156, 11), Move(20, 20), Move(21, 21), Move(5, 5)});
    EXPECT_EQ(backend.CursorCalls, (std::vector<TCursor>{crDefault, crHandPoint, crDefault}));
}

TEST_F(HintTest, ThePointerKeepsItsShapeWhileAControlHoldsTheCapture)
{
    Handle({Move(155, 10), Down(155, 10), Move(20, 20), Move(5, 5)});
    EXPECT_EQ(backend.CursorCalls, std::vector<TCursor>{crHandPoint});
    Handle({Up(5, 5)});
    EXPECT_EQ(backend.CursorCalls, (std::vector<TCursor>{crHandPoint, crDefault}));
}
