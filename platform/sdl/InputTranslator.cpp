// InputTranslator: one short translation per kind of SDL event, and the merging of queued moves.
#include "platform/sdl/InputTranslator.h"

#include "platform/backend/ScreenScale.h"
#include "platform/sdl/EndSignals.h"

#include <SDL.h>

#include <utility>

namespace {

std::optional<TMouseButton> ButtonOf(std::uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return TMouseButton::mbLeft;
    case SDL_BUTTON_RIGHT:
        return TMouseButton::mbRight;
    case SDL_BUTTON_MIDDLE:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt;  // side buttons: nothing in the window reacts to them
    }
}

}  // namespace

void InputTranslator::Attach(SDL_Window* window, const X11Handle& x11, int scale)
{
    m_window = window;
    m_x11 = x11;
    m_windowId = SDL_GetWindowID(window);
    m_scale = scale;
}

std::optional<BackendEvent> InputTranslator::Next(Reading reading)
{
    std::optional<BackendEvent> next = std::exchange(m_lookahead, std::nullopt);
    if (!next)
        next = NextTranslated(reading);
    if (!next)
        return std::nullopt;
    // Moves that are already waiting behind this one are merged into the last of them: a mouse
    // sending moves faster than the handlers take them is then followed at once, not trailed.
    while (next->Kind == BackendEvent::Type::MouseMove) {
        auto after = NextTranslated(Reading::IfWaiting);
        if (!after)
            break;
        if (after->Kind != BackendEvent::Type::MouseMove || after->Shift != next->Shift) {
            m_lookahead = std::move(after);
            break;
        }
        next = std::move(after);
    }
    return next;
}

std::optional<BackendEvent> InputTranslator::NextTranslated(Reading reading)
{
    // SDL_PollEvent pumps the X connection on every call, and a pump that finds nothing still
    // asks the socket four times. The queue is drained as it stands, and the connection pumped
    // once it is empty, and only when it has input waiting: most calls come after the event's
    // handlers have run, when nothing new has arrived. A termination signal that came while no wait
    // was running, with input streaming in, is not left for the next wait.
    PostEndSignal(false);
    SDL_Event event;
    for (bool pumped = false;;) {
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            if (auto translated = Translate(event))
                return translated;
        }
        if (std::exchange(pumped, true) || reading == Reading::Queued
            || (reading == Reading::IfWaiting && !X11InputWaiting(m_x11)))
            return std::nullopt;
        SDL_PumpEvents();
    }
}

std::optional<BackendEvent> InputTranslator::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return Motion(event.motion);
    case SDL_SYSWMEVENT:
        return Raw(event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return Button(event.button);
    case SDL_WINDOWEVENT:
        return WindowEvent(event.window);
    case SDL_QUIT:
        // Only a signal (SIGINT, SIGTERM: EndSignals.h) gets here, since the last window's close
        // does not quit: treated like the window manager's close.
        return BackendEvent{BackendEvent::Type::CloseRequest, {}, mbLeft, false, 0};
    default:
        return std::nullopt;
    }
}

std::optional<BackendEvent> InputTranslator::Motion(const SDL_MouseMotionEvent& motion)
{
    // SDL's edge move after a leave, and its copy of a raw move with a button held (which comes
    // from RawMotion), are dropped: RawEventPairing.h has the rules.
    if (!m_pairing.SdlMove(motion.state != 0) || motion.windowID != m_windowId)
        return std::nullopt;
    if (motion.state != 0 && !m_grab.Wanted() && !InsideWindow({motion.x, motion.y}))
        return std::nullopt;
    BackendEvent result;
    result.Kind = BackendEvent::Type::MouseMove;
    result.Position = Unscaled({motion.x, motion.y}, m_scale);
    result.Shift = ShiftState(motion.state);
    return result;
}

std::optional<BackendEvent> InputTranslator::Raw(const SDL_Event& event)
{
    const X11RawEvent raw = ClassifyX11Event(event, m_x11);
    // SDL's button event for a raw button event comes next; it takes the places and, for a
    // press, the double-click decided here from the server's stamps.
    m_pairing.RawSeen(raw);
    switch (raw.Kind) {
    case X11RawEvent::Type::Enter:
        m_grab.PointerEntered();
        return std::nullopt;
    case X11RawEvent::Type::Leave:
        m_grab.PointerLeft();
        return std::nullopt;
    case X11RawEvent::Type::Motion:
        return RawMotion(raw.Motion);
    case X11RawEvent::Type::Button:
    case X11RawEvent::Type::Other:
        break;
    }
    return std::nullopt;
}

std::optional<BackendEvent> InputTranslator::RawMotion(const X11Motion& motion)
{
    if (motion.Buttons == 0)
        return std::nullopt;
    // X reports moves outside the window during any button's implicit grab; only a capture
    // asked for lets them through, as SDL would.
    if (!m_grab.Wanted() && !InsideWindow(motion.Position))
        return std::nullopt;
    BackendEvent result;
    result.Kind = BackendEvent::Type::MouseMove;
    result.Position = Unscaled(motion.Position, m_scale);
    result.Shift = ShiftState(motion.Buttons);
    return result;
}

std::optional<BackendEvent> InputTranslator::Button(const SDL_MouseButtonEvent& button)
{
    const auto which = ButtonOf(button.button);
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // The X event this one comes from, if it was one of our window's. A release made outside the
    // window before the program had read its press comes from SDL with no window (the pointer
    // had left before anything held it); X still sent it to this window.
    const std::optional<RawEventPairing::Paired> raw = m_pairing.SdlButton(down, button.button);
    const bool ours = raw.has_value();
    if (!which || (button.windowID != m_windowId && !ours))
        return std::nullopt;
    if (down)
        m_grab.Pressed(ours);
    else
        m_grab.Released();
    BackendEvent result;
    result.Kind = down ? BackendEvent::Type::MouseDown : BackendEvent::Type::MouseUp;
    result.Position = Unscaled(ours ? raw->Raw.Position : TPoint{button.x, button.y}, m_scale);
    result.Button = *which;
    if (ours)
        result.DoubleClick = down && raw->SecondOfDouble;
    else  // not on X11: SDL's own count, by when the presses were read
        result.DoubleClick = down && button.clicks >= 2 && button.clicks % 2 == 0;
    // The state after the event: a press holds its button, a release no longer does.
    unsigned buttons = SDL_GetMouseState(nullptr, nullptr) & ~SDL_BUTTON(button.button);
    if (down)
        buttons |= SDL_BUTTON(button.button);
    result.Shift = ShiftState(buttons) | (result.DoubleClick ? ssDouble : 0);
    const unsigned held = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;
    if (!down && (buttons & held) == 0)
        m_grab.AllButtonsUp();
    return result;
}

std::optional<BackendEvent> InputTranslator::WindowEvent(const SDL_WindowEvent& window)
{
    if (window.windowID != m_windowId) {
        // Another window of ours (the tooltip) shows its surface again by itself.
        if (window.event == SDL_WINDOWEVENT_EXPOSED)
            if (SDL_Window* other = SDL_GetWindowFromID(window.windowID))
                SDL_UpdateWindowSurface(other);
        return std::nullopt;
    }
    BackendEvent result;
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        result.Kind = BackendEvent::Type::CloseRequest;
        return result;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        // The window's surface keeps the last frame presented (the window never changes size):
        // putting it back is all an expose needs. Only before any frame does the control tree
        // compose one.
        if (m_presented) {
            if (window.event == SDL_WINDOWEVENT_EXPOSED)
                SDL_UpdateWindowSurface(m_window);
            return std::nullopt;
        }
        result.Kind = BackendEvent::Type::Expose;
        return result;
    case SDL_WINDOWEVENT_LEAVE:
        result.Kind = BackendEvent::Type::MouseLeave;
        return result;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_grab.FocusGained();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

TShiftState InputTranslator::ShiftState(unsigned buttons) const
{
    TShiftState shift = 0;
    const SDL_Keymod keys = SDL_GetModState();
    if (keys & KMOD_SHIFT)
        shift |= ssShift;
    if (keys & KMOD_ALT)
        shift |= ssAlt;
    if (keys & KMOD_CTRL)
        shift |= ssCtrl;
    if (buttons & SDL_BUTTON_LMASK)
        shift |= ssLeft;
    if (buttons & SDL_BUTTON_RMASK)
        shift |= ssRight;
    if (buttons & SDL_BUTTON_MMASK)
        shift |= ssMiddle;
    return shift;
}

bool InputTranslator::InsideWindow(TPoint windowPixel) const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return TRect{0, 0, width, height}.Contains(windowPixel);
}

TPoint InputTranslator::CursorPos()
{
    // The server's own place, a round trip on the window's connection (SDL_GetGlobalMouseState
    // may answer from what SDL has read, which after a stall is where the pointer was). Events the
    // reply brings along wait in Xlib's queue, where X11InputWaiting and WaitForX11Input look.
    if (const auto position = QueryX11Pointer(m_x11))
        return *position;
    TPoint position;
    SDL_GetGlobalMouseState(&position.X, &position.Y);
    return position;
}

void InputTranslator::ForgetHistory() { m_pairing.ForgetPresses(); }
