// MouseDispatcher: which control of a window gets each pointer event, and the pointer's
// shape and tooltip that go with it.
#pragma once

#include "Backend.h"
#include "HintWindow.h"

#include <chrono>
#include <optional>

class TControl;
class TForm;

// The rules, for one window. "Topmost" is the hit test: the visible control highest in the
// stacking (see TWinControl) whose rectangle, clipped by its parents, holds the pointer; the
// window itself where none does; nobody outside the window.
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
// Hit-testing examples: a transparent label takes the mouse over its whole rectangle; a hidden
// control (or one on a hidden panel) is never hit; a panel's child is not hit where the panel
// clips it. Handlers run after the dispatcher has updated its own state, so a handler that
// processes pending messages (and so runs further handlers inside itself) finds it consistent.
//
// Pointer shape: the hovered control's cursor, set only when the shape changes and not while
// a control holds the capture. Tooltip: once the pointer has stayed over a control whose hint is
// on for the application's hint pause, its hint shows (the application's wait times the pause); it goes when
// the pointer moves to another control or leaves the window, or a button is pressed, and does not
// come back until the pointer has moved to another control.
class MouseDispatcher {
public:
    using Clock = std::chrono::steady_clock;

    MouseDispatcher(TForm& form, Backend& backend);

    // Positions are in the window's client coordinates.
    void Move(TPoint position, TShiftState shift);
    void Press(TPoint position, TMouseButton button, bool doubleClick, TShiftState shift);
    void Release(TPoint position, TMouseButton button, TShiftState shift);
    void Leave();

    // The control (with anything inside it) no longer takes pointer events.
    void Forget(const TControl& control);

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
