// The application's life: creation, show, the loop, termination, errors, nested processing.
#include "tests/platform/controls/ControlsFixture.h"

#include "platform/text/Cp1250.h"
#include "platform/graphics/Exception.h"
#include "tests/support/TestSupport.h"

#include <algorithm>

namespace {

class ApplicationTest : public ControlsTest {
protected:
    ApplicationTest()
    {
        AddImage("back", form, {0, 0, 200, 100}, BackColor);
        A = AddImage("A", form, {10, 10, 40, 30});
        B = AddImage("B", form, {50, 10, 80, 30});
    }

    // The lines of the backend's log that name one of the given calls, in order.
    std::vector<std::string> LogOf(std::initializer_list<std::string> calls) const
    {
        std::vector<std::string> lines;
        std::copy_if(backend.Log.begin(), backend.Log.end(), std::back_inserter(lines),
            [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); });
        return lines;
    }

    TImage* A = nullptr;
    TImage* B = nullptr;
};

}  // namespace

TEST_F(ApplicationTest, TheMainWindowIsCreatedHiddenWithTheApplicationsTitle)
{
    EXPECT_EQ(application.MainForm(), form);
    EXPECT_TRUE(backend.Created);
    EXPECT_EQ(backend.WindowSize, (TSize{200, 100}));
    EXPECT_EQ(backend.Title, "Pelzuny");
    EXPECT_FALSE(backend.Shown);
    EXPECT_EQ(backend.FramesPresented, 0);
    EXPECT_FALSE(form->Showing());
}

TEST(Application, TheTitleReachesTheSystemInUtf8)
{
    NullBackend backend;
    TApplication application(backend);
    application.SetTitle("Pełzuny"_cp1250);
    TestForm* form = nullptr;
    application.CreateForm(form);
    EXPECT_EQ(backend.Title, "Pełzuny");
}

TEST_F(ApplicationTest, AWindowBelongsToTheApplicationThatOwnsItNeverToTheGlobalOne)
{
    // This fixture's application is the global one; a window that no application owns still has
    // none, so it cannot hand its controls another application's fonts or tooltip pause.
    ASSERT_EQ(::Application, &application);
    EXPECT_EQ(ErrorOf([] { TestForm window(nullptr); }), "A window needs an application");
}

TEST_F(ApplicationTest, RunShowsTheWindowWithItsFirstFrameAfterItsShowHandlerThenWaitsForInput)
{
    int shows = 0;
    form->OnShow = [&](TObject* sender) {
        EXPECT_EQ(sender, form);
        ++shows;
        backend.Log.push_back("OnShow");
    };
    backend.PushMove(20, 20);
    backend.PushClose();
    application.Run();

    EXPECT_EQ(shows, 1);
    // The whole first frame is presented before the window is shown, so that it appears with it.
    EXPECT_EQ(LogOf({"CreateMainWindow", "OnShow", "ShowCentred", "Present"}),
        (std::vector<std::string>{"CreateMainWindow", "OnShow", "Present", "ShowCentred"}));
    EXPECT_EQ(backend.DirtyRects.front(), (TRect{0, 0, 200, 100}));
    // An idle loop blocks on the backend: it never waits with a timeout and never polls first.
    EXPECT_FALSE(backend.WaitTimeouts.empty());
    EXPECT_TRUE(std::all_of(backend.WaitTimeouts.begin(), backend.WaitTimeouts.end(), [](int t) { return t == -1; }));
    EXPECT_TRUE(application.Terminated());
}

TEST_F(ApplicationTest, AnErrorInTheShowHandlerIsReportedAndTheWindowShownAllTheSame)
{
    form->OnShow = [](TObject*) { throw Exception("Resource TloPlansza not found"); };
    application.ShowMainForm();
    ASSERT_EQ(backend.MessageBoxes.size(), 1u);
    EXPECT_EQ(backend.MessageBoxes[0].Text, "Resource TloPlansza not found.");
    EXPECT_TRUE(backend.Shown);
    EXPECT_EQ(backend.FramesPresented, 1);
}

TEST_F(ApplicationTest, ACloseCommandRunsTheCloseHandlerWhichMayCancelIt)
{
    std::vector<TCloseAction> offered;
    form->OnClose = [&](TObject*, TCloseAction& action) {
        offered.push_back(action);
        if (offered.size() == 1)
            action = caNone;
    };
    backend.PushClose();
    backend.PushMove(20, 20);
    backend.PushClose();
    application.Run();
    EXPECT_EQ(offered, (std::vector<TCloseAction>{caHide, caHide}));
    EXPECT_TRUE(backend.Queue.empty());
}

TEST_F(ApplicationTest, TerminateEndsTheLoopOnceTheHandlerHasReturned)
{
    bool handlerFinished = false;
    bool bClicked = false;
    A->OnClick = [&](TObject*) {
        application.Terminate();
        handlerFinished = true;
    };
    B->OnClick = [&](TObject*) { bClicked = true; };
    backend.PushClick(15, 15);
    backend.PushClick(55, 15);
    application.Run();
    EXPECT_TRUE(handlerFinished);
    EXPECT_FALSE(bClicked) << "input after the termination is left alone";
}

TEST_F(ApplicationTest, AnErrorEscapingAHandlerGoesToTheErrorBoxAndTheLoopGoesOn)
{
    A->OnClick = [](TObject*) { throw Exception("Resource Robal not found"); };
    bool bClicked = false;
    B->OnClick = [&](TObject*) { bClicked = true; };
    application.ShowMainForm();
    Handle({Down(15, 15), Up(15, 15), Down(55, 15), Up(55, 15)});
    ASSERT_EQ(backend.MessageBoxes.size(), 1u);
    EXPECT_EQ(backend.MessageBoxes[0].Title, "Pelzuny");
    EXPECT_EQ(backend.MessageBoxes[0].Text, "Resource Robal not found.");
    EXPECT_TRUE(bClicked);
    EXPECT_EQ(backend.CaptureCalls, (std::vector<bool>{true, false, true, false})) << "no capture left behind";
}

// The box is modal: a left press whose handler failed holds no capture while the box is up, and
// its release, made after the box, clicks nothing.
TEST_F(ApplicationTest, AnErrorBoxEndsThePressInProgress)
{
    A->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("Resource Robal not found"); };
    bool aClicked = false;
    A->OnClick = [&](TObject*) { aClicked = true; };
    application.ShowMainForm();
    Handle({Down(15, 15)});
    ASSERT_EQ(backend.MessageBoxes.size(), 1u);
    EXPECT_EQ(backend.CaptureCalls, (std::vector<bool>{true, false})) << "the capture ends before the box";
    EXPECT_EQ(LogOf({"SetCapture(off)", "MessageBox"}), (std::vector<std::string>{"SetCapture(off)", "MessageBox"}));
    Handle({Up(15, 15)});
    EXPECT_FALSE(aClicked);
}

TEST_F(ApplicationTest, TheErrorHandlerCanBeReplaced)
{
    std::vector<std::string> caught;
    application.OnException = [&](TObject* sender, const std::exception& error) {
        EXPECT_EQ(sender, form);
        caught.push_back(error.what());
    };
    A->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("JPEG error #42"); };
    application.ShowMainForm();
    Handle({Down(15, 15), Up(15, 15)});
    EXPECT_EQ(caught, std::vector<std::string>{"JPEG error #42"});
    EXPECT_TRUE(backend.MessageBoxes.empty());
}

TEST_F(ApplicationTest, TheErrorBoxAddsAFullStopOnlyAfterALastByteAboveIt)
{
    // Messages are windows-1250 like every text of the program; the box gets UTF-8. A full stop
    // follows a last byte above '.' only: "!", ")" and "-" lie below it, "/" and digits above.
    struct Case {
        std::string Message;
        const char* Shown;
    };
    // A table rather than a braced list in the loop's head: clang 14 crashes on a list whose
    // element runs the compile-time conversion of operator""_cp1250.
    const Case boxes[] = {{"Resource X not found", "Resource X not found."}, {"Done.", "Done."},
        {"Błąd"_cp1250, "Błąd."}, {"", ""}, {"Error!", "Error!"}, {"Error)", "Error)"}, {"Error-", "Error-"},
        {"Error/", "Error/."}, {"Error 1", "Error 1."}};
    for (const Case& box : boxes) {
        backend.MessageBoxes.clear();
        application.ShowException(Exception(box.Message));
        ASSERT_EQ(backend.MessageBoxes.size(), 1u);
        EXPECT_EQ(backend.MessageBoxes[0].Text, box.Shown);
    }
}

TEST_F(ApplicationTest, ProcessMessagesHandlesQueuedInputInOrderAlsoWhenNested)
{
    // A and B each process pending messages inside their mouse-down handler.
    A->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        events.push_back("A down begin");
        application.ProcessMessages();
        events.push_back("A down end");
    };
    B->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        events.push_back("B down begin");
        application.ProcessMessages();
        events.push_back("B down end");
    };
    application.ShowMainForm();
    Handle({Down(15, 15), Up(15, 15), Down(55, 15), Up(55, 15), Down(100, 50), Up(100, 50)});
    EXPECT_EQ(events,
        (std::vector<std::string>{"A down begin", "A click", "A up L 5,5", "B down begin", "B click", "B up L 5,5",
            "back down L 100,50", "back click", "back up L 100,50", "B down end", "A down end"}));
}

TEST_F(ApplicationTest, AHandlerCanShowSomethingPauseAndHandleTheInputMadeMeanwhile)
{
    // The shape of an alert: show a label, let it reach the screen, pause, hide it, catch up. What
    // the program does in the pause (its beep and sleep) is no business of the application's; here
    // the user clicks B during it.
    TLabel* alert = AddLabel("alert", form, {100, 50, 150, 63}, "Uwaga");
    alert->Hide();
    A->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        alert->Show();
        application.ProcessMessages();
        backend.Log.push_back("pause");
        EXPECT_TRUE(alert->Showing());
        EXPECT_NE(ScreenAt(101, 51), BackColor) << "the label is on screen during the pause";
        backend.PushClick(55, 15);
        alert->Hide();
        application.ProcessMessages();
        backend.Log.push_back("A handler end");
    };
    B->OnClick = [&](TObject*) { backend.Log.push_back("B click"); };
    application.ShowMainForm();
    Handle({Down(15, 15), Up(15, 15)});
    // The label's frame is presented before the pause; the click made during it is handled, and
    // the hidden label presented, before the handler goes on.
    EXPECT_EQ(LogOf({"Present", "pause", "B click", "A handler end"}),
        (std::vector<std::string>{"Present", "Present", "pause", "B click", "Present", "A handler end"}));
    EXPECT_EQ(ScreenAt(101, 51), BackColor);
}

TEST_F(ApplicationTest, TheWindowsPositionIsReadAndSetThroughTheSystem)
{
    application.ShowMainForm();
    // Showing leaves the placing to the system: the window asks to be centred and moves nowhere.
    EXPECT_EQ(LogOf({"ShowCentred"}), std::vector<std::string>{"ShowCentred"});
    EXPECT_TRUE(backend.Moves.empty());
    // Wherever the system put the window (here off the primary screen) is where the form says it is.
    backend.Position = {-40, 900};
    EXPECT_EQ(form->Left(), -40);
    EXPECT_EQ(form->Top(), 900);
    form->SetLeft(form->Left() + 7);
    form->SetTop(form->Top() - 3);
    EXPECT_EQ(backend.Moves, (std::vector<TPoint>{{-33, 900}, {-33, 897}}));
    EXPECT_EQ(form->Left(), -33);
    EXPECT_EQ(form->Top(), 897);
}

// The null backend stands in for the system's centring, as the SDL backend asks SDL for it.
TEST(NullBackend, ShowCentredPutsTheWindowInTheMiddleOfTheScreenArea)
{
    NullBackend backend;
    backend.WindowSize = {200, 100};
    backend.ScreenArea = {0, 0, 1024, 768};
    backend.ShowCentred();
    EXPECT_EQ(backend.Position, (TPoint{412, 334}));
    backend.ScreenArea = {100, 50, 301, 150};
    backend.ShowCentred();
    EXPECT_EQ(backend.Position, (TPoint{100, 50}));
}

TEST_F(ApplicationTest, MinimizeIconifiesAndTheRestoredWindowIsShownWhole)
{
    application.ShowMainForm();
    application.Minimize();
    EXPECT_EQ(backend.Minimizes, 1);
    backend.PushExpose();
    application.ProcessMessages();
    EXPECT_EQ(backend.DirtyRects.back(), (TRect{0, 0, 200, 100}));
}

TEST_F(ApplicationTest, ControlsGoWithTheirWindowAndAControlDestroyedEarlyLeavesNoTrace)
{
    application.ShowMainForm();
    Handle({Move(15, 15), Down(15, 15)});
    delete A;  // while it is hovered and holds the capture
    EXPECT_EQ(backend.CaptureCalls, (std::vector<bool>{true, false}));
    Handle({Move(20, 20), Up(20, 20)});
    EXPECT_EQ(events.back(), "back up L 20,20");
}
