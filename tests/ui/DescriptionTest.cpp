// The main window's description for the access layer: its parts, their words and places, the view state and the board's
// cells.
#include "tests/ui/WindowFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DescriptionTest = WindowTest;

const WindowDescription& Described(const NullBackend& backend) { return backend.Description; }

// The index of a cell (column, row counted from 1) in the description's cells.
std::size_t CellIndex(int column, int row) { return std::size_t(row - 1) * LiczbaKolumn + std::size_t(column - 1); }

// The middle of a cell (column and row counted from 0) by the description's own geometry, as the
// page's access layer computes it.
TPoint MiddleOf(const AccessibleBoard& board, int column, int row)
{
    const int pitchX = board.Place.Width() / board.Columns, pitchY = board.Place.Height() / board.Rows;
    return {board.Place.Left + column * pitchX + pitchX / 2, board.Place.Top + row * pitchY + pitchY / 2};
}

TPoint MiddleOf(const TRect& place) { return {place.Left + place.Width() / 2, place.Top + place.Height() / 2}; }

TEST_F(DescriptionTest, ThePartsInTabOrderWithTheirWordsHintsAndPlaces)
{
    using R = AccessibleRole;
    // The state after the show step: the board and the rules card hidden, the show face up. The
    // generation label and the alert are as wide as their captions in the null face, six pixels
    // a character.
    const struct {
        R role;
        const char* name;
        const char* description;
        TRect place;
        bool shown;
    } parts[] = {
        {R::Grid, "Plansza", "Klikając w planszę możesz ustawić na niej pelzuny", Bounds(71, 98, 578, 354), false},
        {R::Text, "Symulacja kolonii organizmów Conway'a", "Kliknij, by zamknąć to okno", Bounds(243, 96, 361, 361),
            false},
        {R::Button, "O pelzunach", "Tu przeczytasz krótko o regułach", Bounds(587, 31, 113, 24), true},
        {R::Button, "Pokaż planszę", "Pokazuje planszę, na której możemy budować kolonię", Bounds(18, 485, 116, 29),
            true},
        {R::Button, "Wyczyść planszę", "Czyści planszę, czyli \"Zacznijmy od nowa\"", Bounds(170, 489, 141, 25), true},
        {R::Button, "Następne pokolenie", "Generuje następne pokolenie", Bounds(528, 490, 155, 24), true},
        {R::Button, "Minimalizuj", "", Bounds(652, 5, 17, 17), true},
        {R::Button, "Zamknij", "", Bounds(673, 5, 17, 17), true},
        {R::TitleBar, "Pelzuny", "", Bounds(8, 3, 577, 17), true},
        {R::Text, "", "", Bounds(8, 520, 545, 17), true},
        {R::Text, "Pokolenie: 1", "", Bounds(71 + 253, 98 + 333, 12 * 6, 13), false},
        {R::Text, "Stawiaj pelzuny w centralnej części planszy", "", Bounds(71 + 48, 98 + 32, 43 * 6, 13), false},
    };
    const auto& items = Described(backend).Items;
    ASSERT_EQ(items.size(), std::size(parts));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(parts[i].name);
        EXPECT_EQ(items[i].Role, parts[i].role);
        EXPECT_EQ(items[i].Name, parts[i].name);
        EXPECT_EQ(items[i].Description, parts[i].description);
        EXPECT_EQ(items[i].Place, parts[i].place);
        EXPECT_EQ(items[i].Shown, parts[i].shown);
    }
    const WindowDescription& d = Described(backend);
    EXPECT_EQ(d.Status, "");
    EXPECT_EQ(d.Generation, "Pokolenie: 1");
    EXPECT_EQ(d.Alert, "");
    EXPECT_EQ(d.Card, "");
}

TEST_F(DescriptionTest, EachHintIsWhatTheStatusLineSaysOverThePartsMiddle)
{
    // Over every part with a hint, in the states that show it: the description's words are the
    // status line's own.
    for (const char* state : {"board shown", "board hidden", "card open"}) {
        SCOPED_TRACE(state);
        if (std::string(state) == "board shown")
            ShowBoard();
        else if (std::string(state) == "board hidden")
            HideBoard();
        else
            ToggleRules();
        const std::vector<AccessibleItem> items = Described(backend).Items;
        for (const AccessibleItem& item : items) {
            if (item.Description.empty() || !item.Shown)
                continue;
            SCOPED_TRACE(item.Name);
            Move(30, 300);  // the background clears the status line
            const TPoint middle = MiddleOf(item.Place);
            Move(middle.X, middle.Y);
            EXPECT_EQ(Caption(FGlowny->LPanels), item.Description);
            EXPECT_EQ(Described(backend).Status, item.Description);
            EXPECT_EQ(Described(backend).Items[9].Name, item.Description);  // the status line's part
        }
    }
}

TEST_F(DescriptionTest, TheViewStatesShownFlagsNamesAndCard)
{
    const std::string card = Described(backend).Card;
    // The board, the rules card and the generation label shown, and the show/hide button's name,
    // in each of the four view states as the commands reach them.
    const struct {
        const char* command;
        bool board, rulesCard, generation;
        const char* showHide;
    } states[] = {
        {"show", true, false, true, "Ukryj planszę"},
        {"rules", false, true, false, "Ukryj planszę"},
        {"rules", true, false, true, "Ukryj planszę"},
        {"hide", false, false, false, "Pokaż planszę"},
        {"rules", false, true, false, "Pokaż planszę"},
        {"background", false, false, false, "Pokaż planszę"},
        {"background", false, true, false, "Pokaż planszę"},
        {"show", true, false, true, "Ukryj planszę"},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.command);
        const std::string command = s.command;
        if (command == "show")
            ShowBoard();
        else if (command == "hide")
            HideBoard();
        else if (command == "rules")
            ToggleRules();
        else
            ClickBackground();
        const WindowDescription& d = Described(backend);
        EXPECT_EQ(d.Items[0].Shown, s.board);
        EXPECT_EQ(d.Items[1].Shown, s.rulesCard);
        EXPECT_EQ(d.Items[3].Name, s.showHide);
        EXPECT_EQ(d.Items[3].Description,
            s.showHide == std::string("Pokaż planszę") ? "Pokazuje planszę, na której możemy budować kolonię"
                                                       : "Ukrywa planszę, na której toczy się życie");
        EXPECT_EQ(d.Items[10].Shown, s.generation);
        EXPECT_EQ(d.Items[11].Shown, false);
        if (s.rulesCard) {
            EXPECT_EQ(d.Card.rfind("Symulacja kolonii organizmów Conway'a\nŻycie przebiega w kolejnych cyklach", 0),
                0u);
            EXPECT_NE(d.Card.find("gdzie staną Twoje \u201epelzuny\u201d."), std::string::npos);
        } else {
            EXPECT_EQ(d.Card, "");
        }
    }
    EXPECT_EQ(card, "");
}

TEST_F(DescriptionTest, TheBoardsCellsFollowEveryCommand)
{
    const AccessibleBoard& board = Described(backend).Board;
    EXPECT_EQ(board.Place, Bounds(71 + 18, 98 + 18, 38 * 14, 22 * 14));
    EXPECT_EQ(board.Columns, 38);
    EXPECT_EQ(board.Rows, 22);
    EXPECT_EQ(board.Placeable, (TRect{6, 3, 30, 18}));
    ASSERT_EQ(board.Cells.size(), 38u * 22u);
    EXPECT_EQ(std::count(board.Cells.begin(), board.Cells.end(), ' '), 50);
    EXPECT_EQ(std::count(board.Cells.begin(), board.Cells.end(), '.'), 38 * 22 - 50);
    // The three corners the frame cuts off, and a cell just inside each.
    EXPECT_EQ(board.Cells[CellIndex(38, 1)], ' ');
    EXPECT_EQ(board.Cells[CellIndex(38, 22)], ' ');
    EXPECT_EQ(board.Cells[CellIndex(1, 22)], ' ');
    EXPECT_EQ(board.Cells[CellIndex(1, 1)], '.');

    ShowBoard();
    // A blinker across, pressed where the page's access layer would press its cells.
    for (const int column : {11, 12, 13})
        Click(MiddleOf(Described(backend).Board, column - 1, 10 - 1));
    auto live = [&] {
        std::vector<std::size_t> at;
        const std::string& cells = Described(backend).Board.Cells;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == '#')
                at.push_back(i);
        }
        return at;
    };
    const std::vector<std::size_t> across{CellIndex(11, 10), CellIndex(12, 10), CellIndex(13, 10)};
    const std::vector<std::size_t> down{CellIndex(12, 9), CellIndex(12, 10), CellIndex(12, 11)};
    EXPECT_EQ(live(), across);
    NextGeneration();
    EXPECT_EQ(live(), down);
    EXPECT_EQ(Described(backend).Generation, "Pokolenie: 2");
    // Unseen while the board is hidden, and still described: the grid is not shown.
    HideBoard();
    NextGeneration();
    EXPECT_EQ(live(), across);
    EXPECT_FALSE(Described(backend).Items[0].Shown);
    EXPECT_EQ(Described(backend).Generation, "Pokolenie: 3");
    ClearBoard();
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(Described(backend).Generation, "Pokolenie: 1");
}

TEST_F(DescriptionTest, ThePlaceableAreaIsWherePressesPlaceCreatures)
{
    ShowBoard();
    const AccessibleBoard board = Described(backend).Board;
    // Cells counted from 0: the area's corners are accepted, the cells just outside alert.
    const struct {
        int column, row;
        bool accepted;
    } cells[] = {
        {6, 3, true},
        {29, 17, true},
        {6, 17, true},
        {29, 3, true},
        {5, 10, false},
        {30, 10, false},
        {15, 2, false},
        {15, 18, false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        const bool inside = board.Placeable.Contains({c.column, c.row});
        EXPECT_EQ(inside, c.accepted);
        const int beeps = backend.Beeps;
        Click(MiddleOf(board, c.column, c.row));
        EXPECT_EQ(backend.Beeps - beeps, c.accepted ? 0 : 1);
        EXPECT_EQ(Described(backend).Board.Cells[CellIndex(c.column + 1, c.row + 1)], c.accepted ? '#' : '.');
        CzyscKolonie();
    }
}

TEST_F(DescriptionTest, TheAlertIsDescribedThroughItsPauseOnly)
{
    ShowBoard();
    std::vector<std::string> seen;
    backend.OnSleep = [&](unsigned) {
        const WindowDescription& d = Described(backend);
        seen.push_back(d.Alert + (d.Items[11].Shown ? " (shown)" : " (hidden)"));
    };
    PressBoard(20, 20);
    EXPECT_EQ(seen, (std::vector<std::string>{"Stawiaj pelzuny w centralnej części planszy (shown)"}));
    EXPECT_EQ(Described(backend).Alert, "");
    EXPECT_FALSE(Described(backend).Items[11].Shown);
}

TEST_F(DescriptionTest, OnlyAChangedDescriptionIsGiven)
{
    EXPECT_EQ(backend.Descriptions, 1);  // the show step's
    ShowBoard();
    const int given = backend.Descriptions;
    EXPECT_GT(given, 1);
    Move(528 + 70, 490 + 12);
    EXPECT_EQ(backend.Descriptions, given + 1);  // the status line's new hint
    for (int i = 0; i < 10; ++i)
        Move(528 + 60 + i, 490 + 10);
    EXPECT_EQ(backend.Descriptions, given + 1);
    // A press on a cell that changes nothing seen (the generation label's) gives nothing either.
    PressBoard(253 + 5, 333 + 5);
    EXPECT_EQ(backend.Descriptions, given + 1);
}

}  // namespace
