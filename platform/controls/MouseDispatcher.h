// MouseDispatcher: which control of a window gets each pointer event, and the pointer's
// shape and tooltip that go with it.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/controls/HintWindow.h"

#include <chrono>
#include <optional>

class TControl;
class TForm;

// The rules, for one window. Stacking and hit-testing first; they decide what is drawn last as
// well as what the mouse reaches (TWinControl walks the same order for both):
//
//   rule                                        | so
//   --------------------------------------------+---------------------------------------------
//   topmost first                               | the hit test asks the highest control first
//   panels lie above the pictures and labels    | a panel covers a picture of its parent even
//   of their parent                             | if the picture was created after it
//   among one parent's pictures and labels, and | a later control covers an earlier one
//   among its panels, the later lies above      |
//   hidden controls are neither drawn nor hit,  | a press there reaches what lies below
//   nor anything on a hidden panel              |
//   a panel clips its children                  | beyond the panel its child neither shows nor
//                                               | takes the mouse
//   a transparent label draws only its text but | a press beside its text still reaches the
//   takes the mouse over its whole rectangle    | label, not what shows through it
//   an opaque label fills its rectangle first   | (drawing only)
//
// "Topmost" below is that hit test's answer: a control, the window itself where no control is,
// or nobody outside the window. Then the events:
//
//   pointer event            | goes to                       | effect
//   -------------------------+-------------------------------+---------------------------------
//   press, any button        | the captor, else the topmost  | mouse down, every press: the
//                            |                               | second press of a double-click
//                            |                               | too (with ssDouble)
//   left press               | (as above)                    | the control captures the mouse
//                            |                               | until the left release; the press
//                            |                               | may become a click, unless it is
//                            |                               | the second of a double-click
//   right or middle press    | (as above)                    | no capture, never a click
//   move                     | the captor, else the topmost  | mouse move; a captor gets moves
//                            |                               | anywhere, outside the window too,
//                            |                               | X and Y relative to it (maybe < 0)
//   left release             | the captor, else the topmost  | capture ends; click if the press
//                            |                               | may click and the pointer is over
//                            |                               | the pressed control; then mouse up
//   other release            | the captor, else the topmost  | mouse up
//   hide, reparent, destroy  | -                             | the control loses capture, click
//                            |                               | and hover
//
// Handlers run after the dispatcher has updated its own state, so a handler that processes
// pending messages (and so runs further handlers inside itself) finds it consistent.
//
// Pointer shape: the hovered control's cursor, set only when the shape changes and not while a
// control holds the capture. Tooltip: once the pointer has stayed over a control whose hint is
// on for the hint pause (the application's, as the window hands it on), its hint shows (the
// application's wait times the pause); it goes when the pointer moves to another control or
// leaves the window, or a button is pressed, and does not come back until the pointer has moved
// to another control.
class MouseDispatcher {
public:
    using Clock = std::chrono::steady_clock;

    MouseDispatcher(TForm& form, Backend& backend);

    // Positions are in the window's client coordinates.
    void Move(TPoint position, TShiftState shift);
    void Press(TPoint position, TMouseButton button, bool doubleClick, TShiftState shift);
    void Release(TPoint position, TMouseButton button, TShiftState shift);
    // The pointer has left the window.
    void MouseLeave();

    // A modal box has taken the mouse: the capture ends, the press held will make no click, and
    // the tooltip goes (as Windows cancels a window's mouse mode when another window takes over).
    void Cancel();

    // The control (with anything inside it) has been withdrawn from the screen and no longer
    // takes pointer events.
    void ControlWithdrawn(const TControl& control);

    // When the pending tooltip is due, if one is pending.
    std::optional<Clock::time_point> HintDue() const;
    // Shows the pending tooltip now; the application calls it when the pause is over.
    void ShowDueHint();
    void HideHint();

private:
    TControl* TopmostAt(TPoint position) const;
    TControl* Target(TPoint position) const;
    void Hover(TControl* control);
    void ScheduleHint();
    void UpdateCursor();
    static TPoint Local(const TControl& control, TPoint position);

    TForm& m_form;
    Backend& m_backend;
    HintWindow m_hint;
    TControl* m_hovered = nullptr;
    TControl* m_captor = nullptr;
    TControl* m_clickable = nullptr;  // pressed with the left button; a release over it clicks
    TPoint m_pointer;
    std::optional<TCursor> m_cursor;
    std::optional<Clock::time_point> m_hintDue;
    bool m_hintBlocked = false;  // a press put the tooltip away; it waits for another control
};
