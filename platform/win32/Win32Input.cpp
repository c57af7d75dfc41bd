// Win32Input: the main window's messages as input events.
#include "platform/win32/Win32Input.h"

#include "platform/backend/ScreenScale.h"
#include "platform/win32/WindowsApi.h"

namespace {

// Translates one window message into at most one input event, then expands that event into the
// sequence to hand out. EventOfMessage takes position and keys through PositionOf and ShiftOf;
// MissedReleases::Take compares the event's Shift with the presses kept in m_held, puts missed
// releases in front and updates m_held. Take therefore has to see events in the order they are
// handed out.
TShiftState ShiftOf(std::uintptr_t keys, bool altDown)
{
    TShiftState shift = altDown ? ssAlt : 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

// The client position a mouse message carries: two signed 16-bit halves.
TPoint PositionOf(std::intptr_t lParam)
{
    // The narrowing to 16 bits and then to signed keeps negative positions: a low half of 0xFFFB
    // gives -5, not 65531.
    return {std::int16_t(std::uint16_t(lParam & 0xFFFF)), std::int16_t(std::uint16_t((lParam >> 16) & 0xFFFF))};
}

}  // namespace

std::optional<BackendEvent> EventOfMessage(const WindowMessage& message, int scale, bool altDown)
{
    BackendEvent event;
    const auto mouse = [&](BackendEvent::Type kind, TMouseButton button, bool doubleClick) {
        event.Kind = kind;
        event.Position = Unscaled(PositionOf(message.LParam), scale);
        event.Button = button;
        event.DoubleClick = doubleClick;
        event.Shift = ShiftOf(message.WParam, altDown) | (doubleClick ? ssDouble : 0);
        return event;
    };
    using Type = BackendEvent::Type;
    switch (message.Message) {
    case WM_MOUSEMOVE:
        // A move has no button of its own; mbLeft is only a filler, and Take consults Button for
        // presses and releases alone.
        return mouse(Type::MouseMove, mbLeft, false);
    case WM_LBUTTONDOWN:
        return mouse(Type::MouseDown, mbLeft, false);
    case WM_RBUTTONDOWN:
        return mouse(Type::MouseDown, mbRight, false);
    case WM_MBUTTONDOWN:
        return mouse(Type::MouseDown, mbMiddle, false);
    case WM_LBUTTONDBLCLK:
        return mouse(Type::MouseDown, mbLeft, true);
    case WM_RBUTTONDBLCLK:
        return mouse(Type::MouseDown, mbRight, true);
    case WM_MBUTTONDBLCLK:
        return mouse(Type::MouseDown, mbMiddle, true);
    case WM_LBUTTONUP:
        return mouse(Type::MouseUp, mbLeft, false);
    case WM_RBUTTONUP:
        return mouse(Type::MouseUp, mbRight, false);
    case WM_MBUTTONUP:
        return mouse(Type::MouseUp, mbMiddle, false);
    case WM_MOUSELEAVE:
        event.Kind = Type::MouseLeave;
        return event;
    case WM_CLOSE:
        event.Kind = Type::CloseRequest;
        return event;
    default:
        return std::nullopt;
    }
}

std::vector<BackendEvent> MissedReleases::Take(const BackendEvent& next, TSize window)
{
    using Type = BackendEvent::Type;
    struct Held {
        TMouseButton Button;
        TShiftState Bit;
    };
    static constexpr Held buttons[] = {{mbLeft, ssLeft}, {mbRight, ssRight}, {mbMiddle, ssMiddle}};
    static constexpr TShiftState anyButton = ssLeft | ssRight | ssMiddle;
    std::vector<BackendEvent> events;
    const bool saysHeld = next.Kind == Type::MouseMove || next.Kind == Type::MouseDown || next.Kind == Type::MouseUp;
    for (const Held& held : buttons) {
        // Leave and close events carry no key state, so their Shift must not be read as buttons
        // let go.
        if (!saysHeld || !(m_held & held.Bit))
            continue;
        // A second press of a held button proves a missed release although its bit is set; a
        // button's own release has its bit clear and is not missed.
        const bool same = next.Button == held.Button;
        // Released, unless next is that release; or pressed anew.
        const bool missed = (next.Kind == Type::MouseDown && same)
            || (!(next.Shift & held.Bit) && !(next.Kind == Type::MouseUp && same));
        if (!missed)
            continue;
        // Cleared before the event is built, so its Shift holds just the buttons still down: with
        // left and right both missed, left's release carries ssRight, right's neither.
        m_held &= TShiftState(~held.Bit);
        const TShiftState keys = next.Shift & TShiftState(~(anyButton | ssDouble));
        const TPoint at = next.Position;
        const bool offWindow = at.X < 0 || at.Y < 0 || at.X >= window.Width || at.Y >= window.Height;
        events.push_back(
            {Type::MouseUp, offWindow ? at : TPoint{-1, -1}, held.Button, false, TShiftState(keys | m_held)});
    }
    // Noted after the loop above, so a button pressed anew is first released, then held again.
    for (const Held& held : buttons) {
        if (held.Button != next.Button)
            continue;
        if (next.Kind == Type::MouseDown)
            m_held |= held.Bit;
        else if (next.Kind == Type::MouseUp)
            m_held &= TShiftState(~held.Bit);
    }
    events.push_back(next);
    return events;
}
