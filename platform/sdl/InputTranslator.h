// InputTranslator: SDL's and X's events of the main window as the control tree's BackendEvents.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/sdl/PointerGrab.h"
#include "platform/sdl/RawEventPairing.h"
#include "platform/sdl/X11Window.h"

#include <optional>

struct SDL_Window;
struct SDL_MouseMotionEvent;
struct SDL_MouseButtonEvent;
struct SDL_WindowEvent;
union SDL_Event;

// Input keeps its own time: a double-click is decided from the X server's timestamps and
// positions of the presses. CursorPos is not the input's: it answers where the pointer is now, as
// the X server knows it, whenever the events are read (a drag step read late follows the pointer
// to where it is then, as the system's GetCursorPos on Windows). Moves already queued behind a
// move are merged into the last of them.
//
// Each SDL button event of the window follows the raw X event it comes from, which gives the
// screen position and the server's time; SDL's copies of moves X reported itself are dropped, as
// is SDL's edge move after the pointer has left (RawEventPairing has the rules, as a table). The
// pointer grab (PointerGrab) hears of every press, release, crossing and focus change handed out
// or seen.
//
// Positions reaching the control tree are divided by the window's scale (Unscaled in
// platform/backend/ScreenScale.h).
class InputTranslator {
public:
    explicit InputTranslator(PointerGrab& grab) : m_grab(grab) {}

    // The window whose input is translated (with its X handle), shown at scale; before this,
    // nothing is.
    void Attach(SDL_Window* window, const X11Handle& x11, int scale);
    // A frame is on the window's surface: an expose puts it back without asking for another.
    void FramePresented() { m_presented = true; }

    // How far Next looks for input when SDL's queue holds nothing for the control tree.
    enum class Reading {
        Queued,     // SDL's queue alone: the caller is about to wait on the connection anyway
        IfWaiting,  // SDL pumps the connection only if it has input waiting (X11InputWaiting)
        Pump,       // SDL pumps the connection: the caller knows it has input
    };
    // The next event for the control tree, without blocking; nothing when none is pending.
    std::optional<BackendEvent> Next(Reading reading = Reading::IfWaiting);

    // The pointer on the screen now, as the X server knows it (SDL's word without X).
    TPoint CursorPos();
    // Forgets the presses before a modal box: they do not pair with those after it into
    // double-clicks.
    void ForgetHistory();

private:
    std::optional<BackendEvent> NextTranslated(Reading reading);
    // The backend's event for an SDL event, or nothing for the events the control tree does not
    // see (those of the popup, keys...). Handles the window-level ones itself.
    std::optional<BackendEvent> Translate(const SDL_Event& event);
    std::optional<BackendEvent> Motion(const SDL_MouseMotionEvent& motion);
    std::optional<BackendEvent> Raw(const SDL_Event& event);
    std::optional<BackendEvent> RawMotion(const X11Motion& motion);
    std::optional<BackendEvent> Button(const SDL_MouseButtonEvent& button);
    std::optional<BackendEvent> WindowEvent(const SDL_WindowEvent& window);
    TShiftState ShiftState(unsigned buttons) const;
    bool InsideWindow(TPoint windowPixel) const;  // within the window's client area, in its own pixels

    PointerGrab& m_grab;
    SDL_Window* m_window = nullptr;
    X11Handle m_x11;
    unsigned m_windowId = 0;
    int m_scale = 1;
    bool m_presented = false;
    std::optional<BackendEvent> m_lookahead;  // read while merging moves, handed out next
    RawEventPairing m_pairing;                // SDL's events with the raw X events they come from
};
