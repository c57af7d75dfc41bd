// The board commands, the view state, the alert and the status-line hints.
#include "tests/ui/WindowFixture.h"

#include <string>
#include <vector>

namespace {

using CommandsTest = WindowTest;

// The four states are named by a letter: A is neither board nor rules, B the board, C the rules
// with the board off, and D the rules over a board that is on.
struct ViewState {
    char name;
    bool boardOn, rulesShown;
};

// Works out the state from the program's own flag and controls and checks on each call that they
// agree, so every transition is tested for both rules as well.
ViewState Current()
{
    // The flag, not the panel, tells whether the board is on: in state D the panel is hidden
    // behind the rules while the flag stays true.
    const bool on = PlanszaWidoczna, rules = FGlowny->PTekst->Visible();
    // The two rules that hold in every state.
    EXPECT_EQ(FGlowny->PPlansza->Visible(), on && !rules);
    // The show face is there exactly when the board is off, whether or not the rules are open.
    EXPECT_EQ(FGlowny->ImUjawnij->Visible(), !on);
    return {char(!on ? (rules ? 'C' : 'A') : (rules ? 'D' : 'B')), on, rules};
}

// Each row is brought to its starting state by the same commands that are under test, so the
// asserts on the way tell a failed setup from a failed transition.
TEST_F(CommandsTest, ViewStateTransitions)
{
    // From, command, to; '-' where the show face is hidden and the command cannot be given.
    const struct {
        char from;
        const char* command;
        char to;
    } transitions[] = {
        {'A', "show", 'B'},
        {'A', "hide", 'A'},
        {'A', "rules", 'C'},
        {'A', "background", 'C'},
        {'B', "hide", 'A'},
        {'B', "rules", 'D'},
        {'B', "background", 'D'},
        {'C', "show", 'B'},
        {'C', "hide", 'A'},
        {'C', "rules", 'A'},
        {'C', "card", 'A'},
        {'D', "hide", 'A'},
        {'D', "rules", 'B'},
        {'D', "card", 'B'},
        {'D', "background", 'B'},
    };
    for (const auto& t : transitions) {
        SCOPED_TRACE(std::string(1, t.from) + " " + t.command);
        HideBoard();  // back to A
        if (FGlowny->PTekst->Visible())
            ToggleRules();
        ASSERT_EQ(Current().name, 'A');
        // The board has to be shown before the rules are opened. Showing it from C closes the
        // rules and ends in B, so the other order would never reach D.
        if (t.from == 'B' || t.from == 'D')
            ShowBoard();
        if (t.from == 'C' || t.from == 'D')
            ToggleRules();
        ASSERT_EQ(Current().name, t.from);

        // Held as a std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string command = t.command;
        // A command with no branch here would do nothing at all, so a new word in the table needs
        // its own branch.
        if (command == "show")
            ShowBoard();
        else if (command == "hide")
            HideBoard();
        else if (command == "rules")
            ToggleRules();
        else if (command == "background")
            ClickBackground();
        else if (command == "card")
            Click(243 + 180, 96 + 300);  // the rules card itself
        EXPECT_EQ(Current().name, t.to);
    }
}

// The accepted presses are the four corners of the area, x from 102 to 437 and y from 60 to 269,
// both ends included. The first four refused ones lie a single pixel beyond each side.
TEST_F(CommandsTest, PlacementAreaBoundsInBoardPixels)
{
    ShowBoard();
    // A row with a cell has that cell live before the press (colonies grow out of the placement
    // area): a press on it outside the area alerts and leaves it, and clearing still removes it.
    const struct {
        int x, y;
        bool accepted;
        // Columns and rows count from 1, so 0 means that the row has no live cell to begin with.
        int liveColumn = 0, liveRow = 0;
    } presses[] = {
        {102, 60, true},
        {437, 269, true},
        {102, 269, true},
        {437, 60, true},
        {101, 150, false},
        {438, 150, false},
        {200, 59, false},
        {200, 270, false},
        {CellX(3), CellY(3), false, 3, 3},
        {CellX(31), CellY(10), false, 31, 10},
        {CellX(10), CellY(19), false, 10, 19},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // The backend's count runs on through the whole table, so each row compares against its
        // own start.
        const int beeps = backend.Beeps;
        CzyscKolonie();
        const bool liveBefore = p.liveColumn != 0;
        // Set directly in the colony, because a press at this place would be refused.
        if (liveBefore)
            Kolonia(p.liveColumn, p.liveRow) = true;
        PressBoard(p.x, p.y);
        // The whole colony is counted, so a press that toggled some other cell would be noticed
        // too.
        int live = 0;
        for (int c = 1; c <= LiczbaKolumn; ++c)
            for (int r = 1; r <= LiczbaWierszy; ++r)
                live += Kolonia(c, r);
        // An accepted press gives 1 + 0, a refused one on an empty colony 0 + 0, and a refused one
        // on a live cell 0 + 1, the cell that was there before.
        EXPECT_EQ(live, (p.accepted ? 1 : 0) + (liveBefore ? 1 : 0));
        EXPECT_EQ(backend.Beeps - beeps, p.accepted ? 0 : 1);
        // The alert has come and gone by the time the press returns; the beep is what remains to
        // show it.
        EXPECT_FALSE(FGlowny->LAlert->Visible());
        if (liveBefore) {
            EXPECT_TRUE(Kolonia(p.liveColumn, p.liveRow));
            ClearBoard();
            EXPECT_FALSE(Kolonia(p.liveColumn, p.liveRow));
        }
    }
}

// The count is first brought to 3, so that the first press has something to set back to 1.
TEST_F(CommandsTest, AnyButtonTogglesACellAndEveryToggleRestartsTheCount)
{
    ShowBoard();
    NextGeneration();
    NextGeneration();
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 3");
    for (TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
        PressBoard(CellX(12), CellY(9), button);
        EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 1");
    }
    EXPECT_TRUE(Kolonia(12, 9));  // toggled three times
    EXPECT_EQ(BoardPixel(CellX(12), CellY(9)), Robal);
    PressBoard(CellX(12), CellY(9));
    EXPECT_FALSE(Kolonia(12, 9));
    // A dead cell shows the background's own pixel at that place again, not one fixed colour.
    EXPECT_EQ(BoardPixel(CellX(12), CellY(9)), BitmapaTla->Canvas()->Pixel(CellX(12), CellY(9)));
}

TEST_F(CommandsTest, ADoubleClickTogglesACellTwiceButRunsAButtonOnce)
{
    ShowBoard();
    DoubleClick(AtCell(10, 10));
    EXPECT_FALSE(Kolonia(10, 10));
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 1");

    DoubleClick(NextGenerationButton);
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 2");
}

// The label lies below the placement area, at y 338 against a limit of 269, so a press that fell
// through to the board would raise the alert and beep.
TEST_F(CommandsTest, APressOnTheGenerationLabelDoesNothing)
{
    ShowBoard();
    PressBoard(253 + 5, 333 + 5);
    EXPECT_EQ(backend.Beeps, 0);
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 1");
}

TEST_F(CommandsTest, CommandsWorkUnseenWhileTheBoardIsHidden)
{
    ShowBoard();
    for (auto [c, r] : {std::pair{10, 10}, {11, 10}, {12, 10}})
        PressBoard(CellX(c), CellY(r));
    HideBoard();
    NextGeneration();
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 2");
    // The row of three turns upright: (11,9) and (11,11) are born, (11,10) lives on, and both ends
    // die.
    EXPECT_TRUE(Kolonia(11, 9) && Kolonia(11, 11) && !Kolonia(10, 10));
    // The board's picture must follow the colony even while its panel is hidden, or showing it
    // again would bring up an old generation.
    EXPECT_EQ(BoardPixel(CellX(11), CellY(9)), Robal);
    EXPECT_NE(BoardPixel(CellX(10), CellY(10)), Robal);

    ClearBoard();
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 1");
    EXPECT_TRUE(*FGlowny->ImTloPlansza->Picture()->Bitmap() == *BitmapaTla);
    ShowBoard();
    EXPECT_TRUE(FGlowny->PPlansza->Visible());
}

TEST_F(CommandsTest, TheLabelCountsOnAnEmptyColonyAndGrowsToTheRight)
{
    ShowBoard();
    const int width = FGlowny->LPokolenie->Width();
    // Nine steps from 1 give 10, the first caption with a second digit, which is what makes the
    // label wider.
    for (int i = 0; i < 9; ++i)
        NextGeneration();
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 10");
    EXPECT_EQ(FGlowny->LPokolenie->Left(), 253);
    EXPECT_GT(FGlowny->LPokolenie->Width(), width);
}

TEST_F(CommandsTest, TheAlertShowsBeepsPausesAndHides)
{
    ShowBoard();
    std::vector<std::string> seen;
    // The backend calls this in place of the pause, which is the one moment in this test when the
    // alert can be seen from outside.
    backend.OnSleep = [&](unsigned ms) {
        seen.push_back("sleep " + std::to_string(ms) + (FGlowny->LAlert->Visible() ? " alert shown" : " alert hidden"));
    };
    PressBoard(20, 20);
    EXPECT_EQ(seen, (std::vector<std::string>{"sleep 2000 alert shown"}));
    EXPECT_EQ(backend.Beeps, 1);
    EXPECT_FALSE(FGlowny->LAlert->Visible());
}

TEST_F(CommandsTest, InputDuringTheAlertIsHandledAfterItInOrder)
{
    ShowBoard();
    int sleeps = 0;
    backend.OnSleep = [&](unsigned) {
        if (++sleeps == 1) {
            // Made during the pause: a toggle, the next generation, another toggle, a press outside.
            QueueClick(AtCell(10, 10));
            QueueClick(NextGenerationButton);
            QueueClick(AtCell(20, 10));
            QueueClick(OnBoard(20, 20));
        }
    };
    PressBoard(20, 20);
    // The toggle, then a generation (the lonely cell dies, count 2), then the second toggle
    // (count back to 1), then a nested alert of its own.
    EXPECT_FALSE(Kolonia(10, 10));
    EXPECT_TRUE(Kolonia(20, 10));
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 1");
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(backend.Beeps, 2);
    EXPECT_FALSE(FGlowny->LAlert->Visible());
}

TEST_F(CommandsTest, InputQueuedBeforeTheAlertIsHandledWhileItShows)
{
    ShowBoard();
    // The press outside and, queued behind it before it is handled, a toggle, the next generation
    // and another toggle: all of them are handled while the alert shows, before its pause.
    std::vector<std::string> atSleep;
    backend.OnSleep = [&](unsigned) {
        atSleep.push_back(std::string(FGlowny->LAlert->Visible() ? "alert shown" : "alert hidden")
            + (Kolonia(10, 10) ? ", (10,10) live" : ", (10,10) empty")
            + (Kolonia(20, 10) ? ", (20,10) live, " : ", (20,10) empty, ") + Caption(FGlowny->LPokolenie));
    };
    QueueClick(OnBoard(20, 20));
    QueueClick(AtCell(10, 10));
    QueueClick(NextGenerationButton);
    QueueClick(AtCell(20, 10));
    application->ProcessMessages();
    // The toggle, a generation (the lonely cell dies, count 2), the second toggle (count back to 1).
    EXPECT_EQ(atSleep, (std::vector<std::string>{"alert shown, (10,10) empty, (20,10) live, Pokolenie: 1"}));
    EXPECT_EQ(backend.Beeps, 1);
    EXPECT_FALSE(FGlowny->LAlert->Visible());
    EXPECT_TRUE(Kolonia(20, 10));
}

TEST_F(CommandsTest, InputQueuedBehindACloseDuringTheAlertIsDropped)
{
    ShowBoard();
    PressBoard(CellX(10), CellY(10));
    backend.OnSleep = [&](unsigned) {
        backend.PushClose();  // the close step releases the board's background
        QueueClick(AtCell(10, 10));
    };
    PressBoard(20, 20);
    EXPECT_TRUE(application->Terminated());
    EXPECT_FALSE(BitmapaTla);
    EXPECT_TRUE(Kolonia(10, 10));  // the press after the close never reached the board
}

TEST_F(CommandsTest, StatusLineHints)
{
    ShowBoard();
    // The order of the rows matters: the two places without a hint expect the text left by the row
    // before them.
    const struct {
        int x, y;
        const char* text;
    } hints[] = {
        {71 + 200, 98 + 150, "Klikając w planszę możesz ustawić na niej pelzuny"},
        {587 + 50, 31 + 12, "Tu przeczytasz krótko o regułach"},
        {170 + 70, 489 + 12, "Czyści planszę, czyli \"Zacznijmy od nowa\""},
        {528 + 70, 490 + 12, "Generuje następne pokolenie"},
        {18 + 60, 485 + 14, "Ukrywa planszę, na której toczy się życie"},
        {673 + 8, 5 + 8, "Ukrywa planszę, na której toczy się życie"},  // no hint of its own: the last stays
        {8 + 100, 3 + 8, "Ukrywa planszę, na której toczy się życie"},
        {30, 300, ""},
    };
    for (const auto& h : hints) {
        SCOPED_TRACE(h.text);
        Move(h.x, h.y);
        EXPECT_EQ(Caption(FGlowny->LPanels), h.text);
    }
    HideBoard();
    // The same button as in the table, whose hint now offers the opposite, since the board is
    // hidden.
    Move(18 + 60, 485 + 14);
    EXPECT_EQ(Caption(FGlowny->LPanels), "Pokazuje planszę, na której możemy budować kolonię");
    ToggleRules();
    Move(243 + 180, 96 + 200);
    EXPECT_EQ(Caption(FGlowny->LPanels), "Kliknij, by zamknąć to okno");
}

TEST_F(CommandsTest, HoveringWithTheHintAlreadyShownPresentsNoFrame)
{
    ShowBoard();
    Move(528 + 70, 490 + 12);
    // Taken after the first move, which may itself draw a frame to show the hint.
    const int frames = backend.FramesPresented;
    // Ten different positions, x from 588 to 597, all on the same button, so the pointer does move
    // but the hint's text stays the same.
    for (int i = 0; i < 10; ++i)
        Move(528 + 60 + i, 490 + 10);
    EXPECT_EQ(backend.FramesPresented, frames);
}

}  // namespace
