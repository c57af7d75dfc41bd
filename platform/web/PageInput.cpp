// PageInputTranslator: the page's pointer input as the control tree's mouse events.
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

TShiftState ShiftOf(const PageInput& input)
{
    TShiftState shift = 0;
    if (input.Modifiers & PageInput::ModShift)
        shift |= ssShift;
    if (input.Modifiers & PageInput::ModAlt)
        shift |= ssAlt;
    if (input.Modifiers & PageInput::ModCtrl)
        shift |= ssCtrl;
    if (input.Held & PageInput::HeldLeft)
        shift |= ssLeft;
    if (input.Held & PageInput::HeldRight)
        shift |= ssRight;
    if (input.Held & PageInput::HeldMiddle)
        shift |= ssMiddle;
    return shift;
}

}  // namespace

std::optional<BackendEvent> PageInputTranslator::Translate(const PageInput& input, TPoint windowOnDesk, int scale)
{
    using Type = BackendEvent::Type;
    BackendEvent event;
    event.Position = Unscaled({input.Desk.X - windowOnDesk.X, input.Desk.Y - windowOnDesk.Y}, scale);
    event.Shift = ShiftOf(input);
    switch (input.Type) {
    case PageInput::Kind::Move:
        event.Kind = Type::MouseMove;
        return event;
    case PageInput::Kind::Leave:
        return BackendEvent{Type::MouseLeave, {}, mbLeft, false, event.Shift};
    case PageInput::Kind::Press:
    case PageInput::Kind::Release: {
        const auto button = ButtonOf(input.Button);
        if (!button)
            return std::nullopt;
        event.Button = *button;
        if (input.Type == PageInput::Kind::Release) {
            event.Kind = Type::MouseUp;
            return event;
        }
        event.Kind = Type::MouseDown;
        PressRecord press{unsigned(input.Button), input.Desk, input.TimeMs, false};
        press.SecondOfDouble = IsSecondPress(m_lastPress, press);
        m_lastPress = press;
        event.DoubleClick = press.SecondOfDouble;
        if (event.DoubleClick)
            event.Shift |= ssDouble;
        return event;
    }
    case PageInput::Kind::Layout:
        return std::nullopt;
    }
    return std::nullopt;
}
