// PointerGrab: the grab rules of PointerGrab.h, and the only call of SDL_CaptureMouse.
#include "platform/sdl/PointerGrab.h"

#include <SDL.h>

PointerGrab::PointerGrab(GrabFunction grab) : m_grab(grab) {}

void PointerGrab::CaptureWithSdl(bool on) { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

void PointerGrab::Grab(bool on)
{
    m_sdlGrab = on;
    m_grab(on);
}

void PointerGrab::CaptureWanted(bool on)
{
    m_wanted = on;
    // The control tree captures on a press, which X already holds; one held for a press stays
    // until its buttons are up.
    const bool grab = (on && !m_pressHolds) || m_heldForPress;
    // SDL refuses the grab while another window has the keyboard focus; the focus event retries.
    if (grab != m_sdlGrab)
        Grab(grab);
}

void PointerGrab::Pressed(bool xHolds)
{
    m_pressHolds = xHolds && !m_holdInDoubt;
    // The press may have come through the window manager's grab, or SDL may have let go of the
    // pointer after the press reached the window: SDL's grab then holds the pointer for the press,
    // as X would have, until every button is up.
    if (xHolds && m_holdInDoubt && !m_sdlGrab) {
        m_heldForPress = true;
        Grab(true);
    }
    m_holdInDoubt = false;
}

void PointerGrab::Released() { m_pressHolds = false; }

void PointerGrab::AllButtonsUp()
{
    // The grab held for a press ends, or is left to the capture.
    if (!m_heldForPress)
        return;
    m_heldForPress = false;
    if (!m_wanted)
        Grab(false);
}

void PointerGrab::PointerLeft()
{
    if (m_wanted && !m_sdlGrab)
        Grab(true);
}

void PointerGrab::PointerEntered() { m_holdInDoubt = true; }

void PointerGrab::FocusGained()
{
    // A press that brought the focus came through the window manager's own grab, which does not
    // leave the pointer held for this window: such a press takes SDL's grab.
    m_holdInDoubt = true;
    if (m_wanted || m_sdlGrab)
        Grab(true);
}

void PointerGrab::ModalBoxOpened()
{
    m_wanted = false;
    m_heldForPress = false;
    Grab(false);
}
