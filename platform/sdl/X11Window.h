// What the window needs from X11 itself, where SDL has no call or no reliable one: its class, the
// pointer, the bell, waiting for input, and the end when the display goes away.
#pragma once

#include <optional>
#include <string>

#include "platform/graphics/Types.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct _XDisplay;

// SDL's X connection and X window of one SDL window, what every call below starts from. It is
// asked of SDL once (X11Of) by whoever keeps the window, and kept as long as the window: an SDL
// window has one X window all its life here, since SDL re-creates a window only for a GPU
// renderer, which the backend's hints turn off. Empty for no window and off X11, where each call
// below does what it says it does off X11.
struct X11Handle {
    _XDisplay* Connection = nullptr;  // Xlib's Display
    unsigned long Window = 0;         // Xlib's Window
    explicit operator bool() const { return Connection != nullptr; }
};
X11Handle X11Of(SDL_Window* window);

// From now on a broken X connection (the server went away, or the network to it) ends the
// program with status 1 and one line naming the display, "Pelzuny: Lost the connection to the
// display \":0\"", as the program says its other errors; Xlib's own handler would say lines of
// its own. Call once the display is open: SDL sets a handler of its own while it opens it.
void EndOnLostX11Connection();

// Names the program for the window manager and the taskbar (WM_CLASS): the instance in lower
// case and the class as given. Call before the window is first shown. Does nothing off X11.
void SetX11WindowClass(const X11Handle& window, const std::string& className);

// Rings the bell of the display the window is on, at the user's base volume; desktops turn it
// into their alert sound. Does nothing off X11.
void RingX11Bell(const X11Handle& window);

// The pointer's position on the screen, asked of the X server now. SDL's own answer is cached
// and only refreshed by XInput's raw motion events, which do not come for every pointer device
// (XTest's, for one), so a window drag would read stale positions. Nothing off X11.
std::optional<TPoint> QueryX11Pointer(const X11Handle& window);

// The window's top-left corner on the screen, asked of the X server now: where the window
// manager has actually put it so far. Nothing off X11.
std::optional<TPoint> QueryX11WindowPosition(const X11Handle& window);

// Blocks until the X connection has input for SDL to read, the timeout passes (milliseconds;
// negative waits for ever) or a termination signal has come, whenever it came (EndSignals.h), which
// is then put into SDL's queue as SDL_QUIT; first sends whatever requests are still buffered.
// Returns false, at once, off X11.
bool WaitForX11Input(const X11Handle& window, int timeoutMs);

// Whether the X connection has input SDL has not taken yet: events Xlib holds, or bytes on the
// socket. Costs one poll of the socket at most and reads nothing, where SDL's own pump asks the
// socket four times when it is empty. Events that Xlib's library underneath read with a reply
// are not seen here; WaitForX11Input sees them before it blocks. True off X11.
bool X11InputWaiting(const X11Handle& window);

// The X resource Xft.dpi from the server's resource database (as xrdb sets it on the root
// window): the desktop's text resolution. Nothing off X11 or when it is not set.
std::optional<std::string> X11XftDpi(const X11Handle& window);

// Tells the window manager that the window is a dialog of the program's (_NET_WM_WINDOW_TYPE
// _DIALOG), to be placed and decorated as one. Call before the window is shown.
void MarkX11Dialog(const X11Handle& window);

// Makes a picture the window's background, which the X server paints itself wherever the window
// is exposed before its client draws: a window mapped with its first frame as background shows
// that frame the moment it appears, as no draw can (drawing reaches only a viewable window, and
// the window manager decides when it becomes one). The picture is the window's own surface
// (SDL_GetWindowSurface), in the format of the window's visual; it is copied. nullptr takes the
// background away again, so that a later expose does not show an old frame before the program
// repaints. Returns false, having done nothing, off X11.
bool SetX11WindowBackground(const X11Handle& window, const SDL_Surface* picture);

// Whether the window is viewable: mapped, and its ancestors (the window manager's frame) too, so
// that it is on the screen but for what covers it. Asks the X server. True off X11.
bool X11WindowViewable(const X11Handle& window);

// Moves the window's top-left corner to a point of the screen, and returns at once: the request
// goes to the X server (and through it to the window manager) without waiting for the window to
// get there. SDL's own move waits up to 100 ms for the manager to carry it out. Returns false off
// X11, where nothing was done.
bool MoveX11Window(const X11Handle& window, TPoint topLeft);

// Pointer motion straight from the X events. SDL drops a motion whose position in the window is
// the one it reported last, and while the window follows the pointer in a drag, that is every
// motion once the window keeps pace: the drag would stop a step short. X reports each one. (SDL
// takes moves from XInput 2, so X sends the core motion events that come here only while the
// pointer is held for the window, by a press or a grab; a move with no hold comes through XInput
// alone, and SDL's is then the only one.)
//
// Turns on SDL's delivery of raw X events (SDL_SYSWMEVENT) for the window if it is on X11.
void ReceiveX11Events(const X11Handle& window);

struct X11Motion {
    TPoint Position;       // in the window's client coordinates; outside it while grabbed
    TPoint Screen;         // the same point on the screen
    unsigned Buttons = 0;  // the buttons held, as SDL_BUTTON_LMASK, _MMASK, _RMASK
};

// What a raw X event of a press or release of a mouse button on the window says that SDL's own
// button event leaves out: where on the screen it happened and when, by the X server's clock.
struct X11Button {
    bool Pressed = false;
    unsigned Button = 0;     // X's numbering: 1 left, 2 middle, 3 right, 4 and up wheel and side
    TPoint Position;         // in the window's own pixels; outside it for a release made outside
    TPoint Screen;           // the pointer on the screen at the event
    unsigned long Time = 0;  // milliseconds, the X server's timestamp
};

// A raw X event (SDL_SYSWMEVENT) as the input translation needs it, for one window.
struct X11RawEvent {
    enum class Type {
        Other,   // not X11, not the window's, or of no interest
        Enter,   // the pointer entered the window. SDL lets go of the pointer on every entry it
                 // handles, and with it of the hold a press already made on the window had.
        Leave,   // the pointer left the window. SDL follows it with a move of its own to the
                 // window's edge (the crossing point, clamped), which is no movement of the
                 // pointer and must not reach the controls: on Windows the last move is the
                 // last one inside.
        Motion,  // a move of the pointer (Motion)
        Button,  // a press or release of a mouse button (Button)
    };
    Type Kind = Type::Other;
    X11Motion Motion;
    X11Button Button;
};
X11RawEvent ClassifyX11Event(const SDL_Event& event, const X11Handle& window);
