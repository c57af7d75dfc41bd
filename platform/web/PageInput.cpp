// PageInputTranslator: the page's pointer input as the control tree's mouse events, and as the error box's input.
#include "platform/web/PageInput.h"

#include "platform/backend/ScreenScale.h"

namespace {

std::optional<TMouseButton> ButtonOf(int domButton)
{
    switch (domButton) {
    case 0:
        return mbLeft;
    case 1:
        return mbMiddle;
    case 2:
        return mbRight;
    default:
        return std::nullopt;
    }
}

// The held-button mask and the button numbers order the buttons differently: right is 2 and middle
// 4 in the mask, while ButtonOf takes 1 as middle and 2 as right. Held 3 with Modifiers 4 gives
// ssCtrl, ssLeft and ssRight.
TShiftState ShiftOf(const PageInput& input)
{
    TShiftState shift = 0;
    if (input.Modifiers & PageInput::ModShift)
        shift |= ssShift;
    if (input.Modifiers & PageInput::ModAlt)
        shift |= ssAlt;
    if (input.Modifiers & PageInput::ModCtrl)
        shift |= ssCtrl;
    // Held is the state after the event, so the left button's own release no longer carries
    // ssLeft.
    if (input.Held & PageInput::HeldLeft)
        shift |= ssLeft;
    if (input.Held & PageInput::HeldRight)
        shift |= ssRight;
    if (input.Held & PageInput::HeldMiddle)
        shift |= ssMiddle;
    return shift;
}

ErrorBoxKey BoxKeyOf(int keyCode)
{
    switch (keyCode) {
    case PageInput::KeyEnter:
        return ErrorBoxKey::Enter;
    case PageInput::KeySpace:
        return ErrorBoxKey::Space;
    case PageInput::KeyEscape:
        return ErrorBoxKey::Escape;
    default:
        return ErrorBoxKey::Other;
    }
}

}  // namespace

std::optional<ErrorBoxInput> BoxInputOf(const PageInput& input, TPoint boxOnDesk, int scale)
{
    using Kind = ErrorBoxInput::Kind;
    if (input.For != PageInput::Surface::Box)
        return std::nullopt;
    // The box's corner is taken off in desk pixels before the scale is undone: desk (130, 90) with
    // the box at (100, 60) and scale 3 is picture pixel (10, 10).
    const TPoint at = Unscaled({input.Desk.X - boxOnDesk.X, input.Desk.Y - boxOnDesk.Y}, scale);
    switch (input.Type) {
    case PageInput::Kind::Move:
        return ErrorBoxInput{Kind::Move, at};
    case PageInput::Kind::Press:
    case PageInput::Kind::Release:
        if (input.Button != 0)
            return std::nullopt;
        return ErrorBoxInput{input.Type == PageInput::Kind::Press ? Kind::Press : Kind::Release, at};
    case PageInput::Kind::Key:
        // A key has no place, so the position stays at its default; Button holds the keyCode here.
        return ErrorBoxInput{Kind::Key, {}, BoxKeyOf(input.Button)};
    case PageInput::Kind::Leave:
    case PageInput::Kind::Layout:
    case PageInput::Kind::Restore:
        return std::nullopt;
    }
    // Reached only by a number outside the enum, since the backend casts the queue's integers to
    // Kind unchecked.
    return std::nullopt;
}

std::optional<BackendEvent> PageInputTranslator::Translate(const PageInput& input, TPoint windowOnDesk, int scale)
{
    using Type = BackendEvent::Type;
    if (input.For != PageInput::Surface::Window)
        return std::nullopt;
    BackendEvent event;
    event.Position = Unscaled({input.Desk.X - windowOnDesk.X, input.Desk.Y - windowOnDesk.Y}, scale);
    event.Shift = ShiftOf(input);
    switch (input.Type) {
    case PageInput::Kind::Move:
        event.Kind = Type::MouseMove;
        return event;
    case PageInput::Kind::Leave:
        // Only the shift state means something here; the position and mbLeft are fillers.
        return BackendEvent{Type::MouseLeave, {}, mbLeft, false, event.Shift};
    case PageInput::Kind::Press:
    case PageInput::Kind::Release: {
        const auto button = ButtonOf(input.Button);
        // Leaving before the press is recorded means an unnamed button neither pairs with an
        // earlier press nor replaces it.
        if (!button)
            return std::nullopt;
        event.Button = *button;
        if (input.Type == PageInput::Kind::Release) {
            event.Kind = Type::MouseUp;
            return event;
        }
        event.Kind = Type::MouseDown;
        // Desk pixels, not event.Position, so that moving or zooming the window between two
        // presses does not change the distance between them.
        PressRecord press{unsigned(input.Button), input.Desk, input.TimeMs, false};
        // Compared before m_lastPress is overwritten, or the press would be measured against
        // itself. The result is stored with it, so the next comparison can see whether this press
        // already ended a pair.
        press.SecondOfDouble = IsSecondPress(m_lastPress, press);
        m_lastPress = press;
        event.DoubleClick = press.SecondOfDouble;
        if (event.DoubleClick)
            event.Shift |= ssDouble;
        return event;
    }
    case PageInput::Kind::Layout:
    case PageInput::Kind::Key:
    case PageInput::Kind::Restore:
        return std::nullopt;
    }
    return std::nullopt;
}
