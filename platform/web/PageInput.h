// The page's input as the backend reads it from the page's queue, and its translation into the control tree's events.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/DoubleClick.h"
#include "platform/backend/ErrorBox.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <optional>

// One entry of the page's input queue (PageLibrary.js), in the page's own terms. The page has
// already decided which of its two surfaces the input is for, and what reaches it:
// - the window: presses over it, moves over it or while it holds the pointer captured, releases
//   of the buttons pressed on it wherever they happen, and the pointer leaving it;
// - the error box's layer, while it is shown: it covers the desk and takes every press, move,
//   release of a button pressed on it and key.
// Positions are desk pixels (DeskLayout.h), kept on the desk as a real screen keeps its pointer.
struct PageInput {
    enum class Kind {
        Move = 0,
        Press = 1,
        Release = 2,
        Leave = 3,
        Layout = 4,   // the ratio or the desk's size changed: the backend lays its elements out again
        Key = 5,      // a key pressed, its DOM keyCode in Button
        Restore = 6,  // the minimised window was shown again from its taskbar button
    };
    enum class Surface { Window = 0, Box = 1 };
    // The DOM's numbers: buttons 0 left, 1 middle, 2 right; the held buttons as the DOM's mask
    // (1 left, 2 right, 4 middle), after the press or the release; modifier keys 1 Shift, 2 Alt,
    // 4 Ctrl; keyCode, one number for a key whatever the keyboard's layout, 13 Enter (the
    // keypad's too), 32 Space, 27 Escape.
    static constexpr unsigned HeldLeft = 1, HeldRight = 2, HeldMiddle = 4;
    static constexpr unsigned ModShift = 1, ModAlt = 2, ModCtrl = 4;
    static constexpr int KeyEnter = 13, KeySpace = 32, KeyEscape = 27;

    Kind Type = Kind::Move;
    TPoint Desk;
    int Button = 0;
    unsigned Held = 0;
    unsigned Modifiers = 0;
    std::uint32_t TimeMs = 0;  // the event's time stamp, milliseconds of the page's clock
    Surface For = Surface::Window;
};

// The error box's input from the page's, for a box whose picture's top-left pixel is at boxOnDesk,
// shown at the scale: positions in the picture's pixels, the left button's presses and releases,
// the keys as the box's rule names them. Nothing for the window's input (the box drops it), for
// other buttons and for a layout or a restore (the caller's).
std::optional<ErrorBoxInput> BoxInputOf(const PageInput& input, TPoint boxOnDesk, int scale);

// Turns the page's input into the window's events: positions into the window's own pixels (the
// window's top-left corner on the desk where it is shown and the scale are the caller's), the
// DOM's buttons and keys into the GUI library's, and double-clicks decided by IsSecondPress on the
// desk pixels and the time stamps, since the page has no rule of its own the program could use
// (the DOM's dblclick comes after the second release, not with the second press). Layout is the
// caller's, as a restore is; they, the box's input and a button the GUI library has no name for
// translate to nothing.
class PageInputTranslator {
public:
    std::optional<BackendEvent> Translate(const PageInput& input, TPoint windowOnDesk, int scale);
    // A modal box took the pointer: no press before it pairs with one after it.
    void ForgetPresses() { m_lastPress.reset(); }

private:
    std::optional<PressRecord> m_lastPress;
};
