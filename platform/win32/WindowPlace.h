// Where the main window is, as the program reads it back while it moves the window itself.
#pragma once

#include "platform/graphics/Types.h"

#include <cstdint>
#include <optional>

// Under Wine, a move of the window is carried out by the X window manager, which reports every
// place it has put the window as it gets there; Wine takes each report for the system's own word.
// For a while after a move the system may so answer with a place the window has already left. A
// drag that reads the window's place back and adds the pointer's step to it would then lose the
// steps in between, and the window would stop short of the pointer (or lag on one axis only,
// since the program sets the left and the top apart).
//
// So for SettleMs after the program last moved the window, the place it moved it to is the answer,
// as on Windows, where a move is done when the call returns; after that, the system's word counts,
// whoever moved the window. Times are milliseconds of one steady clock, never going back.
class WindowPlace {
public:
    static constexpr std::uint64_t SettleMs = 1000;

    // The program moved the window's top-left corner to topLeft (screen pixels) at nowMs.
    void Moved(TPoint topLeft, std::uint64_t nowMs);

    // The window's top-left corner at nowMs, given where the system says it is.
    TPoint Answer(TPoint system, std::uint64_t nowMs);

private:
    std::optional<TPoint> m_moved;
    std::uint64_t m_movedAt = 0;
};
