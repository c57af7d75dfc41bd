// The narrow contract between the control tree and whatever shows it: events in, frames out.
// The control tree never sees a type of the system a backend stands on. Each backend folder of
// platform/ implements it (sdl: Linux on X11; win32: Windows; web: the browser, with the page as
// the system; null: no display, for the tests), applying the shared rules beside this header, and
// defines StartPlatform and MakeBackend; the build links one.
//
// Names: what the program itself writes keeps the class library's names (TMouseButton, TShiftState
// and its ss flags, TCursor; the methods behind its calls, as Minimize and CursorPos); the rest of
// the contract has plain names (BackendEvent, FontEngine, Backend).
#pragma once

#include "platform/backend/Accessible.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Plain (unscoped) enumerations, so that the program can write mbLeft and crHandPoint as it
// always has; TMouseButton::mbLeft still works.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Mouse buttons held and modifier keys, as the GUI library reports them with mouse events: the
// bits of a TShiftState.
enum ShiftFlag : std::uint16_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
using TShiftState = std::uint16_t;

enum TCursor { crDefault, crHandPoint };

// One input event in the window's client coordinates (pixels, origin at the top-left corner).
struct BackendEvent {
    enum class Type {
        MouseMove,     // the pointer moved (also outside the window while a button is held)
        MouseDown,     // a button was pressed; DoubleClick marks the second press of a double-click
        MouseUp,       // a button was released
        MouseLeave,    // the pointer left the window
        CloseRequest,  // the window manager asked the window to close
        Expose,        // the window's contents were lost (restored, uncovered) and must be shown again
    };
    Type Kind = Type::MouseMove;
    TPoint Position;
    TMouseButton Button = TMouseButton::mbLeft;
    bool DoubleClick = false;
    TShiftState Shift = 0;
};

// Measures and draws one line of text in one face and pixel height.
class FontEngine {
public:
    virtual ~FontEngine() = default;
    // The extent of text (UTF-8) as drawn by DrawString: advance width and line height.
    virtual TSize TextExtent(std::string_view utf8) = 0;
    // Draws text with its cell's top-left corner at (x, y) of target, clipped to clip.
    virtual void DrawString(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip) = 0;
};

// The calls come from one thread, the one that made the backend, in the order of a message loop:
// a native backend may run them inside its window procedure. No method is named like a macro of
// <windows.h> (CreateWindow, DrawText, MessageBox: hence CreateMainWindow, DrawString,
// ShowMessageBox), so that a backend may see both.
class Backend {
public:
    virtual ~Backend() = default;

    // ---- Window and pixels out ----

    // Creates the main window, hidden: borderless, fixed size, with a title (UTF-8) used as the
    // window's and the taskbar's text, and an icon (32-bit ARGB pixels, row-major, top-down).
    // Size is in the control tree's pixels; a backend that shows them at a scale (a dense screen)
    // keeps the scale to itself and divides positions by it.
    virtual void CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
        TSize iconSize) = 0;
    // Shows the window centred on the work area of its screen (CentredOn in Placement.h). A frame
    // presented before shows from the moment the window appears: the first thing seen in the
    // window is that frame.
    virtual void ShowCentred() = 0;
    virtual TPoint WindowPosition() = 0;
    // The point of the screen that a point of the window's client area is shown at.
    virtual TPoint ClientToScreen(TPoint client) = 0;
    virtual void MoveWindow(TPoint topLeft) = 0;
    virtual void Minimize() = 0;

    // Puts the frame on screen; only the dirty rectangles (the frame's pixels; they may overlap,
    // and reach past the frame, which clips them) need to have changed since the last frame. The
    // frame outlives the backend's use of it and keeps its pixels until the next Present, so a
    // backend may put it back by itself whenever the system asks it to repaint. It may come
    // before ShowCentred, while the window is hidden: the window then appears with that frame.
    // What Present put on screen stays there when the thread then blocks without asking for
    // events (in Sleep): the alert shows its label through its pause by that.
    virtual void Present(const TBitmap& frame, std::span<const TRect> dirty) = 0;

    // A small popup (the tooltip) for the pointer at a point of the screen, above everything; one
    // at a time, at the size and place PlacePopup (Placement.h) gives at the backend's scale.
    virtual void ShowPopup(TPoint pointerOnScreen, const TBitmap& content) = 0;
    virtual void HidePopup() = 0;
    // The usable area of the screen the window is on, for keeping popups on screen.
    virtual TRect ScreenBounds() = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // What the window is to the system's access layer (keyboard and screen reader): its parts,
    // their words, places and whether they show, the board's cells and its texts, given anew
    // whenever any of it changed, after the change is presented. A backend whose system has no
    // such layer the program can reach ignores it, which is the default.
    virtual void Describe(const WindowDescription& /*description*/) {}

    // ---- Input in ----

    // Blocks until an event arrives or timeoutMs passes (a negative timeout waits for ever).
    // Returns nothing only once the whole timeout has passed, never early and never from an
    // endless wait: the application relies on that to show a tooltip when its pause is over
    // (WaitUntilDeadline in DeadlineWait.h keeps it over a backend's look, wait and clock).
    // Once a frame has been presented, the backend repaints lost parts of the window from it by
    // itself; Expose comes only while there is none. Double-clicks are the system's to decide, by
    // its own rule or, where it has none, by IsSecondPress (DoubleClick.h).
    virtual std::optional<BackendEvent> WaitEvent(int timeoutMs) = 0;
    // Returns a pending event without blocking.
    virtual std::optional<BackendEvent> PollEvent() = 0;

    // Keeps pointer events coming to the window while the pointer is outside it, until turned off
    // (or taken away by a modal box).
    virtual void SetCapture(bool on) = 0;

    // ---- System services ----

    // Where the pointer is now, in screen coordinates, as the system knows it when asked, however
    // late the events are read (the coordinates of the events handed out play no part).
    virtual TPoint CursorPos() = 0;
    // The display's bell.
    virtual void Beep() = 0;
    // Blocks the calling (UI) thread.
    virtual void Sleep(unsigned milliseconds) = 0;
    // A modal message box with one OK button (the default error box). The main window takes no
    // input meanwhile and ends any capture. A close the program is asked for meanwhile arrives
    // after the box where the system lets it be asked (X11); Windows itself refuses the close of
    // a window its modal box keeps disabled.
    virtual void ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8) = 0;
    // The window's font, by family name and character height in pixels; the real backend
    // answers with the bitmap face embedded in the program. The engine lives as long as the
    // backend; asking again for the same font is cheap.
    virtual FontEngine& Font(std::string_view family, int pixelHeight) = 0;
};

// The platform's own start of the process, the first thing the program does: before it opens a
// file, starts a thread or makes its backend. Each backend library defines it beside MakeBackend
// (the Linux one opens the standard streams a launcher left closed; the others have nothing to do).
void StartPlatform();

// The backend of the build: each backend library defines it, and a program links one of them.
// Throws Exception when there is no display to show the window on.
std::unique_ptr<Backend> MakeBackend();
