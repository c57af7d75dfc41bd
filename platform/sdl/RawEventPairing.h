// RawEventPairing: which raw X event SDL's next mouse event comes from, and what the pair hands out.
#pragma once

#include "platform/backend/DoubleClick.h"
#include "platform/sdl/X11Window.h"

#include <optional>

// SDL hands out the raw X event (SDL_SYSWMEVENT) of the main window's input just before its own
// event for it, and each says what the other leaves out: the raw one the screen position and the
// server's time, SDL's one the button and the window in SDL's terms. The pairing keeps what the
// raw events seen say of SDL's next ones, and decides double-clicks from the server's stamps.
//
//   raw X event seen last         | SDL's next event            | what the control tree gets
//   ------------------------------+-----------------------------+--------------------------------
//   the pointer left the window   | a move                      | nothing: SDL's move to the
//                                 |                             | window's edge is no movement
//   a move                        | a move, a button held       | nothing from SDL: its copy of
//                                 |                             | the raw move, which counts
//                                 |                             | (X11Motion; the translator's)
//   a move                        | a move, no button held      | SDL's move (XInput's)
//   any other, or none since      | a move                      | SDL's move
//   SDL's last move               |                             |
//
//   raw button event seen last    | SDL's next button event     | what the control tree gets
//   (whatever raw events came     |                             |
//   after it)                     |                             |
//   ------------------------------+-----------------------------+--------------------------------
//   a press or release            | the same button, the same   | SDL's, at the raw one's places;
//                                 | way (press or release)      | a press a double-click's second
//                                 |                             | by the server's stamps and places
//   a press or release            | another button or the other | SDL's alone, unpaired (SDL's own
//                                 | way                         | count decides a double-click)
//   none since SDL's last         | any                         | SDL's alone, unpaired
//   button event                  |                             |
//
// Each SDL event takes what the raw events said of it once: SDL's next move and next button event
// each find nothing pending after it. A press of a raw event of buttons 1 to 3 is a double-click's
// second by IsSecondPress (DoubleClick.h) with the press of those before it, until ForgetPresses;
// releases and other buttons leave it be.
class RawEventPairing {
public:
    // A raw X event, as ClassifyX11Event gives it (of the main window, or Other).
    void RawSeen(const X11RawEvent& raw);
    // SDL's next move: whether it reaches the control tree (false: it is a raw event's copy or
    // the edge move of a leave). buttonHeld: SDL's state has a button down.
    bool SdlMove(bool buttonHeld);

    // SDL's button event paired with the raw event it comes from.
    struct Paired {
        X11Button Raw;
        bool SecondOfDouble = false;  // a press that is the second of a double-click
    };
    // SDL's next button event (X's numbering, which SDL keeps for buttons 1 to 3): the raw event it
    // comes from, or nothing when it pairs with none.
    std::optional<Paired> SdlButton(bool pressed, unsigned button);

    // The presses before a modal box pair with none after it into a double-click.
    void ForgetPresses() { m_lastPress.reset(); }

private:
    std::optional<Paired> m_rawButton;       // the raw button event SDL's next button event is from
    std::optional<PressRecord> m_lastPress;  // the press a double-click's second is decided against
    bool m_rawMotion = false;                // the raw event seen last was a move
    bool m_leaving = false;                  // the raw event seen last was the pointer leaving
};
