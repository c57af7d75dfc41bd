// Where a backend puts its windows on the screen: the main window centred, the tooltip by the pointer.
#pragma once

#include "platform/graphics/Types.h"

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
