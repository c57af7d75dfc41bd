// Where a backend puts its windows on the screen: the main window centred, the tooltip by the pointer, the error box
// over the window.
#pragma once

#include "platform/graphics/Types.h"

#include <optional>

// Where a window of the given size (screen pixels) stands centred on an area of the screen: the
// work area (the screen without its panels and taskbars) where the system has one, else the whole
// screen. A pixel left over goes to the right and the bottom.
TPoint CentredOn(TSize window, const TRect& area);

// The tooltip popup as a backend shows it: its top-left corner and size in screen pixels.
struct PopupPlacement {
    TPoint TopLeft;
    TSize Size;
    friend bool operator==(const PopupPlacement&, const PopupPlacement&) = default;
};

// How far below the pointer's hot spot the tooltip starts, in the window's pixels: the height of
// the arrow pointer.
constexpr int PopupBelowPointer = 20;

// The tooltip of content (the window's pixels) for a pointer at a point of the screen, shown at
// scale: content and the room below the pointer grow by the scale, and the box is moved as far as
// needed to stay on screen (the usable area the pointer's screen shows): slid left past the right
// edge, put above the pointer past the bottom, never past the top-left corner.
PopupPlacement PlacePopup(TPoint pointerOnScreen, TSize content, int scale, const TRect& screen);

// Where a modal box (its client area, screen pixels) stands: centred on the main window where it
// is shown (window, its client area on the screen), where the user's eyes are; else on the work
// area, as the window will be. Then moved as little as needed to keep it on the work area with
// titleHeight pixels above it for its title bar (0 where the system's frame keeps the title bar
// on the screen itself); on an area too small for it, its left edge and its title bar's top win.
TPoint PlaceModalBox(TSize box, const std::optional<TRect>& window, const TRect& area, int titleHeight);
