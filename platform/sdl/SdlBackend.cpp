// SdlBackend: the control tree's window, input, popup, pointer, bell and fonts on SDL2 and X11.
#include "platform/sdl/SdlBackend.h"

#include "platform/sdl/ErrorBox.h"
#include "platform/sdl/X11Window.h"
#include "platform/controls/Font.h"
#include "platform/controls/ScreenScale.h"
#include "platform/controls/HintWindow.h"
#include "platform/graphics/Exception.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void ThrowSdlError(const std::string& what) { throw Exception(what + ": " + SDL_GetError()); }

SDL_Rect ToSdl(const TRect& rect) { return {rect.Left, rect.Top, rect.Width(), rect.Height()}; }

// Copies the part of frame inside rect (clipped to the frame and the surface) into the same
// place of surface, converting 0x00RRGGBB to whatever the surface holds. Returns what it copied.
TRect CopyToSurface(SDL_Surface* surface, const TBitmap& frame, const TRect& rect)
{
    const TRect area = rect.Intersect({0, 0, frame.Width(), frame.Height()}).Intersect({0, 0, surface->w, surface->h});
    if (area.IsEmpty())
        return {};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return {};
    auto* target = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(area.Top) * surface->pitch
        + std::ptrdiff_t(area.Left) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.Width(), area.Height(), SDL_PIXELFORMAT_RGB888, frame.ScanLine(area.Top) + area.Left,
        frame.Width() * int(sizeof(std::uint32_t)), surface->format->format, target, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return area;
}

// The one line that says which display could not be opened.
std::string CannotOpenDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "Cannot open the display: DISPLAY is not set";
    return std::string("Cannot open the display \"") + display + "\"";
}

// Copies the part of picture inside rect (picture pixels) to the surface with every pixel shown as
// a scale x scale block, at scale times its place. Returns what it covered, in surface pixels.
// With scale 1 this is CopyToSurface.
TRect CopyToSurfaceScaled(SDL_Surface* surface, const TBitmap& picture, const TRect& rect, int scale,
    std::vector<std::uint32_t>& buffer)
{
    if (scale == 1)
        return CopyToSurface(surface, picture, rect);
    const TRect area = rect.Intersect({0, 0, picture.Width(), picture.Height()});
    if (area.IsEmpty())
        return {};
    const TRect target = TRect{area.Left * scale, area.Top * scale, area.Right * scale, area.Bottom * scale}.Intersect(
        {0, 0, surface->w, surface->h});
    if (target.IsEmpty())
        return {};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return {};
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(target.Top) * surface->pitch
        + std::ptrdiff_t(target.Left) * surface->format->BytesPerPixel;
    // Each block row is written once and copied down for the block's other rows. A surface in the
    // frame's own format (the usual X visual) is written in place; any other goes through a buffer
    // and one conversion.
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
    const int width = target.Width();
    std::size_t pitch = std::size_t(surface->pitch);
    std::uint8_t* out = pixels;
    if (!direct) {
        pitch = std::size_t(width) * sizeof(std::uint32_t);
        buffer.resize(std::size_t(width) * std::size_t(target.Height()));
        out = reinterpret_cast<std::uint8_t*>(buffer.data());
    }
    for (int y = 0; y < target.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * pitch);
        if (y > 0 && (target.Top + y) % scale != 0) {
            std::memcpy(row, out + std::size_t(y - 1) * pitch, std::size_t(width) * sizeof(std::uint32_t));
            continue;
        }
        // The target starts on a block's edge (the area lies inside the picture); only its right
        // and bottom can be cut by the surface.
        const std::uint32_t* source = picture.ScanLine((target.Top + y) / scale) + area.Left;
        const int whole = width / scale;  // blocks the surface shows in full
        if (scale == 2) {
            for (int x = 0; x < whole; ++x)
                row[2 * x] = row[2 * x + 1] = source[x];
        } else {
            for (int x = 0; x < whole; ++x)
                std::fill_n(row + std::size_t(x) * std::size_t(scale), scale, source[x]);
        }
        std::fill(row + std::size_t(whole) * std::size_t(scale), row + width, source[whole < area.Width() ? whole : 0]);
    }
    if (!direct)
        SDL_ConvertPixels(width, target.Height(), SDL_PIXELFORMAT_RGB888, buffer.data(), int(pitch),
            surface->format->format, pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return target;
}

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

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

SdlBackend::SdlBackend()
{
    // A desktop toy lets the screen saver run. The control tree decides which presses capture
    // the mouse, and the main window's close is a request to the program, never SDL's own quit.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The program runs on X11 (under Wayland desktops, through XWayland). Without a display SDL
    // would go on to a driver with no screen at all and the program would run unseen.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    // The press that activates the window is a press like any other, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The frame goes to the X server as an image (shared memory where it can). Left alone, SDL
    // would back the window's surface by a GPU renderer and re-create the window for it, which
    // costs start-up time and memory and loses what was set on the first window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL opens an X input method for text input, and Xlib's own reads the locale's whole compose
    // table on the way: some 50 million instructions, most of a bare SDL window's start-up. No
    // control of this window takes keys, so the table is an empty one while the display opens;
    // the environment is left as it was found.
    const bool composeSet = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!composeSet)
        setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int opened = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!composeSet)
        unsetenv("XCOMPOSEFILE");
    if (opened != 0)
        throw Exception(CannotOpenDisplay());
    const char* report = std::getenv("PELZUNY_REPORT_FIRST_FRAME");
    m_reportFirstFrame = report && std::strcmp(report, "1") == 0;
}

SdlBackend::~SdlBackend()
{
    if (m_arrow)
        SDL_FreeCursor(m_arrow);
    if (m_hand)
        SDL_FreeCursor(m_hand);
    if (m_popup)
        SDL_DestroyWindow(m_popup);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void SdlBackend::CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
    TSize iconSize)
{
    const std::string name(title);
    m_window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width, size.Height,
        SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!m_window)
        ThrowSdlError("Cannot create the window");
    const TRect screen = ScreenBounds();
    m_scale = DecideScale({Environment("PELZUNY_SCALE"), Environment("GDK_SCALE"), X11XftDpi(m_window)}, size,
        {screen.Width(), screen.Height()},
        [](const std::string& warning) { std::fprintf(stderr, "Pelzuny: %s\n", warning.c_str()); });
    if (m_scale > 1)
        SDL_SetWindowSize(m_window, size.Width * m_scale, size.Height * m_scale);
    m_windowId = SDL_GetWindowID(m_window);
    SetX11WindowClass(m_window, name);
    ReceiveX11Events(m_window);

    const std::size_t iconPixels = std::size_t(std::max(iconSize.Width, 0)) * std::size_t(std::max(iconSize.Height, 0));
    if (iconPixels > 0 && iconArgb.size() >= iconPixels) {
        // SDL copies the pixels into the window's icon property; the surface only borrows them.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(iconArgb.data()),
            iconSize.Width, iconSize.Height, 32, iconSize.Width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon) {
            SDL_SetWindowIcon(m_window, icon);
            SDL_FreeSurface(icon);
        }
    }
}

void SdlBackend::ShowCentred()
{
    int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
        SDL_GetDisplayBounds(0, &bounds);
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    MoveWindow({bounds.x + (bounds.w - width) / 2, bounds.y + (bounds.h - height) / 2});
    FlushMove();
    SDL_ShowWindow(m_window);
}

TPoint SdlBackend::ClientToScreen(TPoint client)
{
    const TPoint window = WindowPosition();
    return {window.X + client.X * m_scale, window.Y + client.Y * m_scale};
}

TPoint SdlBackend::WindowPosition()
{
    // A move goes through the window manager, which may take its time on a busy machine; until
    // it has surely been carried out, the position set last is the answer (as on Windows, where
    // a move is done when the call returns). A drag that read the old place back would lose the
    // step. Later, the server's word counts, whoever moved the window.
    const bool settled = !m_lastMove || SDL_GetTicks64() - *m_lastMove >= MoveSettleMs;
    if (settled) {
        if (const auto actual = QueryX11WindowPosition(m_window))
            m_position = *actual;
        else
            SDL_GetWindowPosition(m_window, &m_position.X, &m_position.Y);
    }
    return m_position;
}

// A handler may set the left and then the top: the window moves once, with both, when the handler
// has returned (the next event asked for, or the frame presented).
void SdlBackend::MoveWindow(TPoint topLeft)
{
    m_position = topLeft;
    m_lastMove = SDL_GetTicks64();
    m_movePending = true;
}

void SdlBackend::FlushMove()
{
    if (!std::exchange(m_movePending, false))
        return;
    if (!MoveX11Window(m_window, m_position))
        SDL_SetWindowPosition(m_window, m_position.X, m_position.Y);
}

void SdlBackend::Minimize()
{
    FlushMove();
    SDL_MinimizeWindow(m_window);
}

void SdlBackend::Present(const TBitmap& frame, std::span<const TRect> dirty)
{
    FlushMove();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        ThrowSdlError("Cannot draw the window");
    std::vector<SDL_Rect> copied;
    copied.reserve(dirty.size());
    for (const TRect& rect : dirty) {
        const TRect area = CopyToSurfaceScaled(surface, frame, rect, m_scale, m_scaled);
        if (!area.IsEmpty())
            copied.push_back(ToSdl(area));
    }
    if (copied.empty())
        return;
    SDL_UpdateWindowSurfaceRects(m_window, copied.data(), int(copied.size()));
    m_presented = true;
    if (m_reportFirstFrame && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN))
        ReportFirstFrame();
}

void SdlBackend::ReportFirstFrame()
{
    // SDL has synchronised with the X server when the update returns, so the frame is on screen.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first-frame %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
    std::fflush(stderr);
    m_reportFirstFrame = false;
}

std::optional<BackendEvent> SdlBackend::WaitEvent(int timeoutMs)
{
    const Uint64 deadline = SDL_GetTicks64() + Uint64(std::max(timeoutMs, 0));
    for (;;) {
        if (auto event = PollEvent())
            return event;
        int remaining = -1;
        if (timeoutMs >= 0) {
            const Uint64 now = SDL_GetTicks64();
            if (now >= deadline)
                return std::nullopt;
            remaining = int(deadline - now);
        }
        WaitForInput(remaining);
    }
}

void SdlBackend::WaitForInput(int timeoutMs)
{
    // The wait blocks on the X connection itself, not in SDL_WaitEvent: SDL's wait wakes itself
    // by sending its window a message over a second connection, and at exit that message can
    // reach the X server after the window is gone, which ends the program with a BadWindow error.
    if (WaitForX11Input(m_window, timeoutMs))
        return;
    if (timeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, timeoutMs);
}

std::optional<BackendEvent> SdlBackend::PollEvent()
{
    FlushMove();
    if (!m_deferred.empty()) {
        const BackendEvent event = m_deferred.front();
        m_deferred.pop_front();
        return event;
    }
    std::optional<Translated> next = std::exchange(m_lookahead, std::nullopt);
    if (!next)
        next = NextTranslated();
    if (!next)
        return std::nullopt;
    // Moves that are already waiting behind this one are merged into the last of them: a mouse
    // sending moves faster than the handlers take them is then followed at once, not trailed.
    while (next->Event.Kind == BackendEvent::Type::MouseMove) {
        auto after = NextTranslated();
        if (!after)
            break;
        if (after->Event.Kind != BackendEvent::Type::MouseMove || after->Event.Shift != next->Event.Shift) {
            m_lookahead = std::move(after);
            break;
        }
        next = std::move(after);
    }
    switch (next->Event.Kind) {
    case BackendEvent::Type::MouseMove:
    case BackendEvent::Type::MouseDown:
    case BackendEvent::Type::MouseUp:
        m_eventScreen = next->Screen;
        break;
    default:
        break;
    }
    return next->Event;
}

std::optional<SdlBackend::Translated> SdlBackend::NextTranslated()
{
    // SDL_PollEvent reads the X connection on every call; the queue is drained as it stands and
    // the connection read only once it is empty, which saves several system calls per X event.
    SDL_Event event;
    for (bool pumped = false;;) {
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            if (auto translated = Translate(event))
                return translated;
        }
        if (std::exchange(pumped, true))
            return std::nullopt;
        SDL_PumpEvents();
    }
}

bool SdlBackend::InsideWindow(TPoint windowPixel) const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return TRect{0, 0, width, height}.Contains(windowPixel);
}

TShiftState SdlBackend::ShiftState(unsigned buttons) const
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

std::optional<SdlBackend::Translated> SdlBackend::Translate(const SDL_Event& event)
{
    BackendEvent result;
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        // SDL's move for the pointer leaving comes straight after the raw X event of the leave.
        const bool leaving = std::exchange(m_leaving, false);
        // With a button held, a move X reported itself comes from its raw event (below). Moves
        // with no hold on the pointer come from XInput only; SDL's are then the only copy.
        const bool copy = std::exchange(m_coreMotion, false);
        if (leaving || event.motion.windowID != m_windowId || (copy && event.motion.state != 0))
            return std::nullopt;
        if (event.motion.state != 0 && !m_captureWanted && !InsideWindow({event.motion.x, event.motion.y}))
            return std::nullopt;
        result.Kind = BackendEvent::Type::MouseMove;
        result.Position = Unscaled({event.motion.x, event.motion.y}, m_scale);
        result.Shift = ShiftState(event.motion.state);
        // SDL takes these from XInput, which gives no screen position: CursorPos asks X.
        return Translated{result, std::nullopt};
    }

    case SDL_SYSWMEVENT: {
        m_leaving = IsX11LeaveOf(event, m_window);
        const auto motion = X11MotionOf(event, m_window);
        m_coreMotion = motion.has_value();
        if (IsX11EnterOf(event, m_window))
            m_holdInDoubt = true;
        // The press's own hold does not bring the moves outside the window; SDL's grab does, and
        // is taken once the pointer leaves while a capture is wanted.
        if (m_leaving && m_captureWanted && !m_sdlCapture) {
            m_sdlCapture = true;
            SDL_CaptureMouse(SDL_TRUE);
        }
        if (const auto button = X11ButtonOf(event, m_window)) {
            // SDL's button event for this X event comes next; it takes the places and, for a
            // press, the double-click decided here from the server's stamps.
            m_rawButton = RawButton{*button, false};
            if (button->Pressed && button->Button >= 1 && button->Button <= 3) {
                PressRecord press{button->Button, button->Screen, std::uint32_t(button->Time), false};
                press.SecondOfDouble = IsSecondPress(m_lastPress, press);
                m_lastPress = press;
                m_rawButton->SecondOfDouble = press.SecondOfDouble;
            }
            return std::nullopt;
        }
        if (!motion || motion->Buttons == 0)
            return std::nullopt;
        // X reports moves outside the window during any button's implicit grab; only a capture
        // asked for lets them through, as SDL would.
        if (!m_captureWanted && !InsideWindow(motion->Position))
            return std::nullopt;
        result.Kind = BackendEvent::Type::MouseMove;
        result.Position = Unscaled(motion->Position, m_scale);
        result.Shift = ShiftState(motion->Buttons);
        return Translated{result, motion->Screen};
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = ButtonOf(event.button.button);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The X event this one comes from, if it was one of our window's. A release made outside
        // the window before the program had read its press comes from SDL with no window (the
        // pointer had left before anything held it); X still sent it to this window.
        const std::optional<RawButton> raw = std::exchange(m_rawButton, std::nullopt);
        const bool ours = raw && raw->Event.Pressed == down && raw->Event.Button == event.button.button;
        if (!button || (event.button.windowID != m_windowId && !ours))
            return std::nullopt;
        result.Kind = down ? BackendEvent::Type::MouseDown : BackendEvent::Type::MouseUp;
        if (down) {
            m_pressHolds = ours && !m_holdInDoubt;
            // The press may have come through the window manager's grab, or SDL may have let go
            // of the pointer after the press reached the window: SDL's grab then holds the pointer
            // for the press, as X would have, until every button is up.
            if (ours && m_holdInDoubt && !m_sdlCapture) {
                m_sdlCapture = true;
                m_heldForPress = true;
                SDL_CaptureMouse(SDL_TRUE);
            }
            m_holdInDoubt = false;
        } else {
            m_pressHolds = false;
        }
        result.Position = Unscaled(ours ? raw->Event.Position : TPoint{event.button.x, event.button.y}, m_scale);
        result.Button = *button;
        if (ours)
            result.DoubleClick = down && raw->SecondOfDouble;
        else  // not on X11: SDL's own count, by when the presses were read
            result.DoubleClick = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
        // The state after the event: a press holds its button, a release no longer does.
        unsigned buttons = SDL_GetMouseState(nullptr, nullptr) & ~SDL_BUTTON(event.button.button);
        if (down)
            buttons |= SDL_BUTTON(event.button.button);
        result.Shift = ShiftState(buttons) | (result.DoubleClick ? ssDouble : 0);
        // Once every button is up, the grab held for a press ends, or is left to the capture.
        const unsigned held = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;
        if (!down && m_heldForPress && (buttons & held) == 0) {
            m_heldForPress = false;
            if (!m_captureWanted) {
                m_sdlCapture = false;
                SDL_CaptureMouse(SDL_FALSE);
            }
        }
        return Translated{result, ours ? std::optional<TPoint>(raw->Event.Screen) : std::nullopt};
    }

    case SDL_WINDOWEVENT:
        if (auto window = TranslateWindowEvent(event))
            return Translated{*window, std::nullopt};
        return std::nullopt;

    case SDL_QUIT:
        // Only a signal (SIGINT, SIGTERM) gets here, since the last window's close does not
        // quit: treated like the window manager's close.
        result.Kind = BackendEvent::Type::CloseRequest;
        return Translated{result, std::nullopt};

    default:
        return std::nullopt;
    }
}

std::optional<BackendEvent> SdlBackend::TranslateWindowEvent(const SDL_Event& event)
{
    const SDL_WindowEvent& window = event.window;
    if (m_popup && window.windowID == m_popupId) {
        if (window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(m_popup);
        return std::nullopt;
    }
    if (window.windowID != m_windowId)
        return std::nullopt;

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
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                SDL_UpdateWindowSurface(m_window);
            return std::nullopt;
        }
        result.Kind = BackendEvent::Type::Expose;
        return result;
    case SDL_WINDOWEVENT_LEAVE:
        result.Kind = BackendEvent::Type::MouseLeave;
        return result;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // A press that brought the focus came through the window manager's own grab, which does
        // not leave the pointer held for this window: such a press takes SDL's grab.
        m_holdInDoubt = true;
        if (m_captureWanted && !m_sdlCapture)
            m_sdlCapture = true;
        if (m_sdlCapture)
            SDL_CaptureMouse(SDL_TRUE);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void SdlBackend::SetCapture(bool on)
{
    m_captureWanted = on;
    // A press on the window already holds the pointer for it until the button is up (X's
    // implicit grab), and the control tree captures on a press; SDL's grab, a round trip to the
    // server each way, is only taken when no press of ours holds the pointer, or when the pointer
    // leaves the window (see the leave event). One held for a press stays until its buttons are up.
    const bool grab = (on && !m_pressHolds) || m_heldForPress;
    if (grab == m_sdlCapture)
        return;
    m_sdlCapture = grab;
    // SDL refuses the grab while another window has the keyboard focus; the focus event retries.
    SDL_CaptureMouse(grab ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::SetCursor(TCursor cursor)
{
    if (!m_arrow) {
        m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        m_hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    } else if (cursor == m_cursor) {
        return;
    }
    m_cursor = cursor;
    SDL_Cursor* shape = cursor == TCursor::crHandPoint ? m_hand : m_arrow;
    if (shape)
        SDL_SetCursor(shape);
}

void SdlBackend::ShowPopup(TPoint pointerOnScreen, const TBitmap& content)
{
    if (content.Empty())
        return HidePopup();
    const TSize size{content.Width() * m_scale, content.Height() * m_scale};
    const TPoint at = HintWindow::Place(pointerOnScreen, size, ScreenBounds(), HintWindow::BelowPointer * m_scale);
    if (!m_popup) {
        // A tooltip window is override-redirect on X11: unmanaged, never focused, above the rest.
        m_popup = SDL_CreateWindow("", at.X, at.Y, size.Width, size.Height,
            SDL_WINDOW_BORDERLESS | SDL_WINDOW_TOOLTIP | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR
                | SDL_WINDOW_HIDDEN);
        if (!m_popup)
            ThrowSdlError("Cannot create the popup");
        m_popupId = SDL_GetWindowID(m_popup);
    } else {
        SDL_SetWindowSize(m_popup, size.Width, size.Height);
        if (!MoveX11Window(m_popup, at))
            SDL_SetWindowPosition(m_popup, at.X, at.Y);
    }
    // Drawing reaches only a mapped window, so show first; the expose that follows redraws too.
    SDL_ShowWindow(m_popup);
    if (SDL_Surface* surface = SDL_GetWindowSurface(m_popup)) {
        CopyToSurfaceScaled(surface, content, {0, 0, content.Width(), content.Height()}, m_scale, m_scaled);
        SDL_UpdateWindowSurface(m_popup);
    }
}

void SdlBackend::HidePopup()
{
    if (m_popup)
        SDL_HideWindow(m_popup);
}

TRect SdlBackend::ScreenBounds()
{
    const int display = m_window ? std::max(SDL_GetWindowDisplayIndex(m_window), 0) : 0;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 && SDL_GetDisplayBounds(display, &bounds) != 0)
        return {};
    return Bounds(bounds.x, bounds.y, bounds.w, bounds.h);
}

void SdlBackend::ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8)
{
    const std::string title(titleUtf8);
    FlushMove();
    // The box takes the mouse: a capture the main window held ends here (its release will not come).
    m_captureWanted = false;
    m_sdlCapture = false;
    m_heldForPress = false;
    SDL_CaptureMouse(SDL_FALSE);
    HidePopup();
    ErrorBoxPicture picture = ComposeErrorBox(Font(TFont::DefaultName, TFont::DefaultHeight), textUtf8, false);
    const TSize size{picture.Picture.Width() * m_scale, picture.Picture.Height() * m_scale};
    // Centred over the main window, where the user's eyes are.
    int windowWidth = 0, windowHeight = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    const int left = m_window ? m_position.X + (windowWidth - size.Width) / 2 : int(SDL_WINDOWPOS_CENTERED);
    const int top = m_window ? m_position.Y + (windowHeight - size.Height) / 2 : int(SDL_WINDOWPOS_CENTERED);
    SDL_Window* box = SDL_CreateWindow(title.c_str(), left, top, size.Width, size.Height, SDL_WINDOW_HIDDEN);
    if (!box) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), std::string(textUtf8).c_str());  // no way to show it: say it
        return;
    }
    MarkX11Dialog(box);
    SetX11WindowClass(box, title);
    if (m_window)
        SDL_SetWindowModalFor(box, m_window);
    RunErrorBox(box, textUtf8, std::move(picture));
    SDL_DestroyWindow(box);
    // The presses before the box do not pair with those after it into double-clicks.
    m_lastPress.reset();
    m_eventScreen.reset();
}

void SdlBackend::RunErrorBox(SDL_Window* box, std::string_view textUtf8, ErrorBoxPicture picture)
{
    FontEngine& font = Font(TFont::DefaultName, TFont::DefaultHeight);
    const unsigned boxId = SDL_GetWindowID(box);
    bool pressed = false, pointerOnButton = false;
    const auto show = [&] {
        if (SDL_Surface* surface = SDL_GetWindowSurface(box)) {
            CopyToSurfaceScaled(surface, picture.Picture, {0, 0, picture.Picture.Width(), picture.Picture.Height()},
                m_scale, m_scaled);
            SDL_UpdateWindowSurface(box);
        }
    };
    // A press on the button draws it sunken while the pointer stays on it.
    const auto draw = [&] {
        picture = ComposeErrorBox(font, textUtf8, pressed && pointerOnButton);
        show();
    };
    SDL_ShowWindow(box);
    SDL_RaiseWindow(box);
    show();
    if (m_arrow)
        SDL_SetCursor(m_arrow);

    const auto closeLater = [&] {
        const bool already = std::any_of(m_deferred.begin(), m_deferred.end(),
            [](const BackendEvent& e) { return e.Kind == BackendEvent::Type::CloseRequest; });
        if (!already)
            m_deferred.push_back(BackendEvent{BackendEvent::Type::CloseRequest, {}, mbLeft, false, 0});
    };
    for (;;) {
        SDL_Event event;
        if (!SDL_PollEvent(&event)) {
            WaitForInput(-1);
            continue;
        }
        switch (event.type) {
        case SDL_QUIT:
            // A signal: the program is to end, the box goes at once and the close step follows.
            closeLater();
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == boxId) {
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                    show();
                else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    return;
            } else if (event.window.windowID == m_windowId) {
                // The main window still shows what it showed; only its input is refused.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED && m_presented)
                    SDL_UpdateWindowSurface(m_window);
                else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    closeLater();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            const unsigned windowId = event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID;
            if (windowId != boxId)
                break;  // the main window's input is dropped
            const TPoint at = Unscaled(event.type == SDL_MOUSEMOTION ? TPoint{event.motion.x, event.motion.y}
                                                                     : TPoint{event.button.x, event.button.y},
                m_scale);
            const bool onButton = picture.Button.Contains(at);
            if (event.type == SDL_MOUSEMOTION) {
                if (pressed && onButton != pointerOnButton) {
                    pointerOnButton = onButton;
                    draw();
                }
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    pressed = pointerOnButton = onButton;
                    if (pressed)
                        draw();
                } else if (std::exchange(pressed, false)) {
                    if (onButton)
                        return;
                    draw();
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.windowID == boxId) {
                switch (event.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_ESCAPE:
                case SDLK_SPACE:
                    return;
                default:
                    break;
                }
            }
            break;
        default:
            break;
        }
    }
}

TPoint SdlBackend::CursorPos()
{
    if (m_eventScreen)
        return *m_eventScreen;
    if (const auto position = QueryX11Pointer(m_window))
        return *position;
    TPoint position;
    SDL_GetGlobalMouseState(&position.X, &position.Y);
    return position;
}

void SdlBackend::Beep() { RingX11Bell(m_window); }

void SdlBackend::Sleep(unsigned milliseconds) { SDL_Delay(milliseconds); }

FontEngine& SdlBackend::Font(std::string_view /*family*/, int /*pixelHeight*/) { return m_font; }
