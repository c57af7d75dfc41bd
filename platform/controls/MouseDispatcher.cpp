// MouseDispatcher: hit-testing, capture, clicks, the pointer's shape and the tooltip.
#include "platform/controls/MouseDispatcher.h"

#include "platform/controls/Control.h"
#include "platform/text/Cp1250.h"
#include "platform/controls/Form.h"

namespace {

// Turns the window's mouse events into calls on its controls, and keeps the pointer's shape and
// the tooltip in step with the control under the pointer. Move, Press and Release record the
// position, update the hovered control and then pick a target: the captor if a left press has set
// one, else the topmost control there. Control pointers are held between events, so
// ControlWithdrawn must run before a control is destroyed.
TShiftState ButtonFlag(TMouseButton button)
{
    switch (button) {
    case mbLeft:
        return ssLeft;
    case mbRight:
        return ssRight;
    case mbMiddle:
        return ssMiddle;
    }
    return 0;
}

// Whether control is inside (or is) container, following parents.
bool IsWithin(const TControl* control, const TControl& container)
{
    for (; control; control = control->Parent()) {
        if (control == &container)
            return true;
    }
    return false;
}

}  // namespace

MouseDispatcher::MouseDispatcher(TForm& form, Backend& backend) : m_form(form), m_backend(backend), m_hint(backend) {}

void MouseDispatcher::Move(TPoint position, TShiftState shift)
{
    m_pointer = position;
    TControl* over = TopmostAt(position);
    Hover(over);
    if (TControl* target = m_captor ? m_captor : over)
        target->FireMouseMove(shift, Local(*target, position));
}

void MouseDispatcher::Press(TPoint position, TMouseButton button, bool doubleClick, TShiftState shift)
{
    m_pointer = position;
    Hover(TopmostAt(position));
    // A press puts the tooltip away until the pointer moves to another control.
    HideHint();
    m_hintBlocked = true;

    TControl* target = Target(position);
    if (!target)
        return;
    if (button == mbLeft) {
        if (!m_captor) {
            m_captor = target;
            m_backend.SetCapture(true);
        }
        // The second press of a double click starts no click: press, release, press, release fires
        // one click, and the second press carries ssDouble.
        m_clickable = doubleClick ? nullptr : target;
    }
    shift |= ButtonFlag(button);
    if (doubleClick)
        shift |= ssDouble;
    target->FireMouseDown(button, shift, Local(*target, position));
}

void MouseDispatcher::Release(TPoint position, TMouseButton button, TShiftState shift)
{
    m_pointer = position;
    Hover(TopmostAt(position));
    // Found before the capture ends, so the mouse up reaches the pressed control even when the
    // pointer has left it.
    TControl* target = Target(position);
    bool click = false;
    if (button == mbLeft) {
        TControl* pressed = m_clickable;
        m_clickable = nullptr;
        if (m_captor) {
            m_captor = nullptr;
            m_backend.SetCapture(false);
            // Hover leaves the cursor and the tooltip alone during a capture, so both catch up
            // here.
            UpdateCursor();
            ScheduleHint();
        }
        // Under capture the target is the captor wherever the pointer is, so the position is
        // tested too: letting go outside the control is no click.
        click = pressed && pressed == target && pressed->Showing() && pressed->VisibleArea().Contains(position);
    }
    if (!target)
        return;
    // Worked out before the click, whose handler may move the control.
    const TPoint local = Local(*target, position);
    shift &= TShiftState(~ButtonFlag(button));
    // The click comes before the mouse up, as the GUI library has it. The mouse up then goes to the
    // same control, so a click handler may hide its own control (the show button does) but must not
    // destroy it: as in the GUI library, a control cannot be freed from inside its own handler.
    if (click)
        target->FireClick();
    target->FireMouseUp(button, shift, local);
}

void MouseDispatcher::MouseLeave() { Hover(nullptr); }

void MouseDispatcher::Cancel()
{
    HideHint();
    // A release that still arrives after this makes no click.
    m_clickable = nullptr;
    if (m_captor) {
        m_captor = nullptr;
        m_backend.SetCapture(false);
    }
}

void MouseDispatcher::ControlWithdrawn(const TControl& control)
{
    // IsWithin follows parents, so withdrawing a panel also drops a captor inside it; for a null
    // pointer it is false.
    if (IsWithin(m_captor, control)) {
        m_captor = nullptr;
        m_backend.SetCapture(false);
    }
    if (IsWithin(m_clickable, control))
        m_clickable = nullptr;
    if (IsWithin(m_hovered, control)) {
        m_hovered = nullptr;
        HideHint();
    }
}

std::optional<MouseDispatcher::Clock::time_point> MouseDispatcher::HintDue() const { return m_hintDue; }

void MouseDispatcher::ShowDueHint()
{
    if (!m_hintDue)
        return;
    // Cleared even if nothing gets shown, so that HintDue stops reporting a time already past.
    m_hintDue.reset();
    if (!m_hovered || m_captor || !m_hovered->Showing())
        return;
    m_hint.Show(m_backend.ClientToScreen(m_pointer), cp1250::ToUtf8(m_hovered->Hint()),
        m_form.FontEngineFor(*m_form.Font()));
}

void MouseDispatcher::HideHint()
{
    m_hintDue.reset();
    m_hint.Hide();
}

TControl* MouseDispatcher::TopmostAt(TPoint position) const
{
    return m_form.Showing() ? m_form.ControlAtPos(position) : nullptr;
}

TControl* MouseDispatcher::Target(TPoint position) const { return m_captor ? m_captor : TopmostAt(position); }

void MouseDispatcher::Hover(TControl* control)
{
    if (control == m_hovered)
        return;
    m_hovered = control;
    HideHint();
    // Lifts the block a press sets, which is why Press calls Hover before setting it.
    m_hintBlocked = false;
    if (!m_captor) {
        UpdateCursor();
        ScheduleHint();
    }
}

void MouseDispatcher::ScheduleHint()
{
    if (m_hintBlocked || m_captor || m_hint.Visible() || !m_hovered)
        return;
    if (m_hovered->ShowHint() && !m_hovered->Hint().empty())
        m_hintDue = Clock::now() + m_form.HintPause();
}

void MouseDispatcher::UpdateCursor()
{
    if (!m_hovered || m_cursor == m_hovered->Cursor())
        return;
    m_cursor = m_hovered->Cursor();
    m_backend.SetCursor(*m_cursor);
}

TPoint MouseDispatcher::Local(const TControl& control, TPoint position)
{
    const TPoint origin = control.WindowOrigin();
    // A captor can get points outside itself: with its origin at (100, 40), a pointer at (90, 45)
    // becomes (-10, 5).
    return {position.X - origin.X, position.Y - origin.Y};
}
