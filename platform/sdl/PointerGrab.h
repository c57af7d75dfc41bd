// PointerGrab: who holds the pointer for the main window, X's own hold of a press or SDL's grab.
#pragma once

// The one owner of SDL's pointer grab (SDL_CaptureMouse). Two things can keep pointer events
// coming to the window while the pointer is outside it: X's implicit grab, which a press on the
// window holds until its button is up, and SDL's grab, a round trip to the server each way. SDL's
// is taken only where X's does not do: when a capture is wanted and no press of ours holds the
// pointer, when the pointer leaves during a capture (X's hold does not bring the moves outside),
// and for a press that came in doubt (through the window manager's grab, or after SDL let go).
//
//   cause                         | who holds the pointer after          | who lets go
//   ------------------------------+--------------------------------------+------------------------
//   capture wanted (on)           | X, if a press that holds it was the  | capture off, or the
//                                 | last button event; else SDL's grab   | modal box
//   capture off                   | SDL's grab if held for a press,      | all buttons up
//                                 | else X's hold alone (or nobody)      |
//   press, X holds it (in no      | X's implicit grab                    | X, at the release
//   doubt)                        |                                      |
//   press in doubt (the focus     | SDL's grab, held for the press,      | all buttons up (unless
//   came or the pointer entered   | unless SDL's grab is already taken   | a capture is wanted
//   since the last press)         |                                      | then: capture off)
//   press not from our window     | nobody new; the press does not hold  | -
//   release                       | the press no longer holds            | -
//   all buttons up                | SDL's grab, if a capture is wanted   | capture off
//                                 | (the press's hold ends)              |
//   pointer left                  | SDL's grab, if a capture is wanted   | capture off
//   pointer came back             | unchanged; the next press is in      | -
//                                 | doubt                                |
//   focus gained                  | SDL's grab again, if a capture is    | capture off
//                                 | wanted (a refused grab is retried);  |
//                                 | the next press is in doubt           |
//   modal box opened              | nobody: capture and grab end (the    | -
//                                 | release will go to the box)          |
//
// Invariants: a grab held for a press is SDL's grab (HeldForPress implies SdlGrab); SDL's grab
// is asked for only when not held already, and let go only when held, except that focus gained
// asks again for a grab SDL may have refused and the modal box lets go whatever was held.
class PointerGrab {
public:
    // Takes (true) or lets go of (false) SDL's grab; SDL_CaptureMouse unless a test gives its own.
    using GrabFunction = void (*)(bool on);
    explicit PointerGrab(GrabFunction grab = CaptureWithSdl);

    // The control tree asks for a capture (SetCapture) or ends it.
    void CaptureWanted(bool on);
    // A press is handed out; xHolds says it came from a raw X press on the window, which X's
    // implicit grab holds unless the hold is in doubt.
    void Pressed(bool xHolds);
    // A release is handed out; then, if no button is held any more, AllButtonsUp.
    void Released();
    void AllButtonsUp();
    void PointerLeft();
    void PointerEntered();
    void FocusGained();
    // A modal box takes the mouse: a capture the main window held ends (its release will not come).
    void ModalBoxOpened();

    bool Wanted() const { return m_wanted; }
    bool SdlGrab() const { return m_sdlGrab; }
    bool PressHolds() const { return m_pressHolds; }
    bool HeldForPress() const { return m_heldForPress; }
    bool HoldInDoubt() const { return m_holdInDoubt; }

private:
    static void CaptureWithSdl(bool on);
    void Grab(bool on);

    GrabFunction m_grab;
    bool m_wanted = false;        // from SetCapture(true) to SetCapture(false)
    bool m_sdlGrab = false;       // SDL's grab is asked for
    bool m_pressHolds = false;    // the last button event handed out was a press that X holds
    bool m_heldForPress = false;  // SDL's grab holds the pointer for a press in place of X's hold
    // Since the last press handed out, the focus came or the pointer entered: the next press may
    // not hold the pointer (the window manager's grab took it, or SDL let go of the pointer).
    bool m_holdInDoubt = false;
};
