// The window's mouse and close messages as the control tree's input events: a pure translation.
#pragma once

#include "platform/backend/Backend.h"

#include <cstdint>
#include <optional>
#include <vector>

// One window message as the window procedure receives it, without windows.h's types.
struct WindowMessage {
    unsigned Message = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
};

// The event for a message of the main window, or nothing for a message the control tree does
// not see. Positions come in the window's screen pixels (negative ones too, left of or above the
// window while the mouse is captured) and go out divided by scale, rounding down. The buttons
// and keys held come from the message itself (the state after it: a press holds its button, a
// release no longer does), Alt from altDown, since mouse messages do not carry it. The system
// decides double-clicks (the window class asks for them): its double-click message is the
// second press of one; a third quick press is a plain press again. WM_CLOSE, from Alt+F4, the
// taskbar or the system menu, asks the program to close.
std::optional<BackendEvent> EventOfMessage(const WindowMessage& message, int scale, bool altDown);

// The releases the window never got. Windows hands a release to the window under the pointer,
// unless a window holds the capture, and the window takes the capture only once it has read the
// press: a program held up between a press and its release outside the window (a busy machine,
// the alert's pause) never gets the release. The window's next mouse message says which buttons
// are held, and so shows it; the control tree is then told of the release first. Such a release
// was made off the window (over it, it would have come here), so it is handed out off the window:
// where the next message puts the pointer when that is off the window too, else at (-1, -1), just
// off its top-left corner. The press so ends without a click, as a release outside does, however
// near the pointer has come back to where the press began by the next message.
class MissedReleases {
public:
    // The events to hand out for next, the event of a message of the main window, whose client
    // area is window (in the window's own pixels, as the events' positions): the releases it shows
    // were missed (left, right, middle, each with the buttons still held after it and next's keys),
    // then next itself. Notes the presses and releases handed out.
    std::vector<BackendEvent> Take(const BackendEvent& next, TSize window);

    // Forgets every press: the control tree ends them itself (the error box does).
    void Forget() { m_held = 0; }

private:
    TShiftState m_held = 0;  // the buttons whose press has been handed out and not their release
};
