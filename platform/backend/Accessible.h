// The window's description for the system's access layer (keyboard and screen reader): its parts, their words and
// places.
#pragma once

#include "platform/graphics/Types.h"

#include <string>
#include <string_view>
#include <vector>

// What a part of the window is to the access layer.
enum class AccessibleRole {
    Button,    // a control that does something when clicked
    Grid,      // the board: columns by rows of cells
    Text,      // words the window shows: a line, a label, the rules card
    TitleBar,  // the strip the window is dragged by
};

// One part of the window. Texts are UTF-8. Place is in the window's client pixels, as the control
// tree lays the part out, whether it is shown or not.
struct AccessibleItem {
    AccessibleRole Role = AccessibleRole::Text;
    std::string Name;         // the words a sighted user reads on it (a hot spot's tooltip)
    std::string Description;  // what the status line says of it under the pointer; may be empty
    TRect Place;
    bool Shown = false;  // on screen now: it and every part it lies on shown
    friend bool operator==(const AccessibleItem&, const AccessibleItem&) = default;
};

// The cells of a board. Place is the window client pixels of all its cells, equal squares: cell
// (c, r), counted from 0, covers Place.Left + c * Place.Width() / Columns and
// Place.Top + r * Place.Height() / Rows on, a square of the pitch.
struct AccessibleBoard {
    static constexpr char Live = '#';
    static constexpr char Empty = '.';
    static constexpr char Outside = ' ';  // a cell outside the board's outline, which never lives

    TRect Place;
    int Columns = 0;
    int Rows = 0;
    // Columns * Rows cells, row after row from the top-left one: Live, Empty or Outside.
    std::string Cells;
    // The cells where creatures may be placed, counted from 0, its right and bottom exclusive as
    // every TRect's.
    TRect Placeable;
    friend bool operator==(const AccessibleBoard&, const AccessibleBoard&) = default;
};

// The whole window as the access layer sees it: its parts in the window's tab order, the board,
// and what its texts say now (UTF-8; the alert's empty while none shows, the rules card's while
// the card is closed).
struct WindowDescription {
    std::vector<AccessibleItem> Items;
    AccessibleBoard Board;
    std::string Status;
    std::string Generation;
    std::string Alert;
    std::string Card;
    friend bool operator==(const WindowDescription&, const WindowDescription&) = default;
};

// The description as one JSON object (the page's form: items with role, name, description, rect
// [x, y, width, height] and shown; the board with rect, columns, rows, cells and placeable
// [first column, first row, last column, last row]; status, generation, alert, card). While the
// window itself is not on screen (before it is shown, while it is minimised) no item is shown.
// Texts must be UTF-8; they are written as they are, but for the quote, the backslash and the
// control characters, which are escaped.
std::string DescriptionJson(const WindowDescription& description, bool windowShown);
// Appends text as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view utf8);
