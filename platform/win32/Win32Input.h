// The window's mouse and close messages as the control tree's input events: a pure translation.
#pragma once

#include "platform/controls/Backend.h"

#include <cstdint>
#include <optional>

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
