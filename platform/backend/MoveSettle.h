// The move-settle rule: where the main window is, as the program reads it back while it moves the window itself;
// and the shown-place rule: a stale place the system reports just after the window is shown is undone.
#pragma once

#include "platform/graphics/Types.h"

#include <cstdint>
#include <optional>

// A move of the window goes through the window manager, which may take its time on a busy machine
// and reports every place it puts the window as it gets there (under Wine each report becomes the
// system's word). For a while after a move the system may so answer with a place the window has
// already left. A drag that reads the window's place back and adds the pointer's step to it would
// then lose the steps in between, and the window would stop short of the pointer (or lag on one
// axis only, since the program sets the left and the top apart).
//
// So for SettleMs after the program last moved the window, the place it moved it to is the answer,
// as on Windows, where a move is done when the call returns; after that, the system's word counts,
// whoever moved the window. Times are milliseconds of one steady clock, never going back.
class MoveSettle {
public:
    static constexpr std::uint64_t SettleMs = 1000;

    // The program moved the window's top-left corner to topLeft (screen pixels) at nowMs.
    void Moved(TPoint topLeft, std::uint64_t nowMs);

    // The place the program moved the window to, while the system may not have caught up with it
    // yet; nothing once it surely has (or before any move): then the system is to be asked.
    std::optional<TPoint> Unsettled(std::uint64_t nowMs);

    // The window's top-left corner at nowMs, given where the system says it is.
    TPoint Answer(TPoint system, std::uint64_t nowMs) { return Unsettled(nowMs).value_or(system); }

private:
    std::optional<TPoint> m_moved;
    std::uint64_t m_movedAt = 0;
};

// Right after the window is shown, a system that hears of the window's places from the window
// manager (Wine) may take a stale report for the window's place: the corner of the screen, where
// the window stood before the manager placed it, while the window is on the screen where it was
// shown. It then delivers the pointer's messages as if the window stood there. So for KeepMs after
// the show, the first place reported other than the shown one is answered with the shown place,
// to be put back, once; which sets the system's record right and changes nothing on the screen. A
// move of the program's own, or a new scale, ends the rule at once: the place is then the
// program's to choose. Times are milliseconds of one steady clock, never going back.
class KeepShownPlace {
public:
    static constexpr std::uint64_t KeepMs = 1000;

    // The window was shown at place (its top-left corner, screen pixels) at nowMs.
    void Shown(TPoint place, std::uint64_t nowMs);

    // The program placed the window itself: no report is undone after this.
    void Forget() { m_keeping = false; }

    // The system reports the window at place at nowMs: where to put it back, or nothing.
    std::optional<TPoint> Reported(TPoint place, std::uint64_t nowMs);

private:
    TPoint m_shown;
    std::uint64_t m_shownAt = 0;
    bool m_keeping = false;
};
