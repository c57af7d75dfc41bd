// SdlBackend: the control tree's window, popup, pointer shapes, bell, fonts and error box on SDL2 and X11.
#include "platform/sdl/SdlBackend.h"

#include "platform/backend/DeadlineWait.h"
#include "platform/backend/ErrorBox.h"
#include "platform/backend/FirstFrameReport.h"
#include "platform/backend/Placement.h"
#include "platform/backend/ScreenScale.h"
#include "platform/backend/Settings.h"
#include "platform/backend/WindowIcon.h"
#include "platform/graphics/Exception.h"
#include "platform/sdl/SurfaceCopy.h"
#include "platform/sdl/X11Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

[[noreturn]] void ThrowSdlError(const std::string& what) { throw Exception(what + ": " + SDL_GetError()); }

SDL_Rect ToSdl(const TRect& rect) { return {rect.Left, rect.Top, rect.Width(), rect.Height()}; }

// The one line that says which display could not be opened.
std::string CannotOpenDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "Cannot open the display: DISPLAY is not set";
    return std::string("Cannot open the display \"") + display + "\"";
}

void SetHints()
{
    // A desktop toy lets the screen saver run. The control tree decides which presses capture
    // the mouse, and the main window's close is a request to the program, never SDL's own quit.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The termination signals are the program's own from its first moments (EndSignals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
}

}  // namespace

// ---- Start-up ----

SdlBackend::SdlBackend()
{
    SetHints();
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
    EndOnLostX11Connection();
    m_reportFirstFrame = FirstFrameReportWanted();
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
    m_x11 = X11Of(m_window);
    const TRect screen = ScreenBounds();
    m_scale = DecideScale({Setting("PELZUNY_SCALE"), Setting("GDK_SCALE"), X11XftDpi(m_x11)}, size,
        {screen.Width(), screen.Height()}, WriteWarning);
    if (m_scale > 1)
        SDL_SetWindowSize(m_window, size.Width * m_scale, size.Height * m_scale);
    m_input.Attach(m_window, m_x11, m_scale);
    SetX11WindowClass(m_x11, name);
    ReceiveX11Events(m_x11);
    SetIcon(iconArgb, iconSize);
}

void SdlBackend::SetIcon(std::span<const std::uint32_t> iconArgb, TSize iconSize)
{
    const auto pixels = IconPixels(iconArgb, iconSize);
    if (pixels.empty())
        return;
    // SDL copies the pixels into the window's icon property; the surface only borrows them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), iconSize.Width,
        iconSize.Height, 32, iconSize.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        SDL_SetWindowIcon(m_window, icon);
        SDL_FreeSurface(icon);
    }
}

// ---- Window placement ----

void SdlBackend::ShowCentred()
{
    MoveWindow(CentredOn(ScaledSize(), ScreenBounds()));
    FlushMove();
    SDL_ShowWindow(m_window);
    NoteAppearance();
}

void SdlBackend::NoteAppearance()
{
    if (m_appeared || !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) || !X11WindowViewable(m_x11))
        return;
    m_appeared = true;
    // The server painted the background, the frame the surface holds, as the window became
    // viewable: the window shows it now, and keeps it without one.
    if (std::exchange(m_background, false))
        SetX11WindowBackground(m_x11, nullptr);
    if (m_presented && m_reportFirstFrame)
        ReportFirstFrame();
}

TSize SdlBackend::ScaledSize() const
{
    TSize size;
    SDL_GetWindowSize(m_window, &size.Width, &size.Height);
    return size;
}

TPoint SdlBackend::ClientToScreen(TPoint client) { return ClientToScreenAt(WindowPosition(), client, m_scale); }

TPoint SdlBackend::WindowPosition()
{
    // Until a move of ours has surely been carried out the place set last is the answer
    // (MoveSettle); later the server's word counts, whoever moved the window.
    if (m_settle.Unsettled(SDL_GetTicks64()))
        return m_position;
    if (const auto actual = QueryX11WindowPosition(m_x11))
        m_position = *actual;
    else
        SDL_GetWindowPosition(m_window, &m_position.X, &m_position.Y);
    return m_position;
}

// A handler may set the left and then the top: the window moves once, with both, when the handler
// has returned (the next event asked for, or the frame presented).
void SdlBackend::MoveWindow(TPoint topLeft)
{
    m_position = topLeft;
    m_settle.Moved(topLeft, SDL_GetTicks64());
    m_movePending = true;
}

void SdlBackend::FlushMove()
{
    if (!std::exchange(m_movePending, false))
        return;
    if (!MoveX11Window(m_x11, m_position))
        SDL_SetWindowPosition(m_window, m_position.X, m_position.Y);
}

void SdlBackend::Minimize()
{
    FlushMove();
    SDL_MinimizeWindow(m_window);
}

TRect SdlBackend::ScreenBounds()
{
    const int display = m_window ? std::max(SDL_GetWindowDisplayIndex(m_window), 0) : 0;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 && SDL_GetDisplayBounds(display, &bounds) != 0)
        return {};
    return Bounds(bounds.x, bounds.y, bounds.w, bounds.h);
}

// ---- Pixels ----

void SdlBackend::Present(const TBitmap& frame, std::span<const TRect> dirty)
{
    FlushMove();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        ThrowSdlError("Cannot draw the window");
    m_updated.clear();
    for (const TRect& rect : dirty) {
        const TRect copied = CopyScaled(surface, frame, rect, m_scale, m_scaled);
        if (!copied.IsEmpty())
            m_updated.push_back(ToSdl(copied));
    }
    if (m_updated.empty())
        return;
    m_presented = true;
    m_input.FramePresented();
    NoteAppearance();
    if (!m_appeared) {
        // Drawing would be lost on a window not yet on screen: the frame becomes its background.
        m_background = SetX11WindowBackground(m_x11, surface);
        return;
    }
    SDL_UpdateWindowSurfaceRects(m_window, m_updated.data(), int(m_updated.size()));
    if (m_reportFirstFrame)
        ReportFirstFrame();
}

void SdlBackend::ReportFirstFrame()
{
    // The frame is on screen: SDL has synchronised with the X server when an update returns, and
    // the server paints a background as the window becomes viewable.
    WriteFirstFrameReport();
    m_reportFirstFrame = false;
}

void SdlBackend::RedrawMain()
{
    NoteAppearance();
    if (m_presented)
        SDL_UpdateWindowSurface(m_window);
}

// ---- Popup and cursors ----

void SdlBackend::ShowPopup(TPoint pointerOnScreen, const TBitmap& content)
{
    if (content.Empty())
        return HidePopup();
    const auto [at, size] = PlacePopup(pointerOnScreen, {content.Width(), content.Height()}, m_scale, ScreenBounds());
    if (!m_popup) {
        // A tooltip window is override-redirect on X11: unmanaged, never focused, above the rest.
        m_popup = SDL_CreateWindow("", at.X, at.Y, size.Width, size.Height,
            SDL_WINDOW_BORDERLESS | SDL_WINDOW_TOOLTIP | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR
                | SDL_WINDOW_HIDDEN);
        if (!m_popup)
            ThrowSdlError("Cannot create the popup");
        m_popupX11 = X11Of(m_popup);
    } else {
        SDL_SetWindowSize(m_popup, size.Width, size.Height);
        if (!MoveX11Window(m_popupX11, at))
            SDL_SetWindowPosition(m_popup, at.X, at.Y);
    }
    // Drawing reaches only a mapped window, so show first; the expose that follows redraws too.
    SDL_ShowWindow(m_popup);
    ShowWholePicture(m_popup, content, m_scale, m_scaled);
}

void SdlBackend::HidePopup()
{
    if (m_popup)
        SDL_HideWindow(m_popup);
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

// ---- Input ----

std::optional<BackendEvent> SdlBackend::WaitEvent(int timeoutMs)
{
    // At first only what SDL has queued: the wait finds at once whatever the connection holds,
    // and SDL is asked to read it only then. A call that may not wait looks at once.
    using Reading = InputTranslator::Reading;
    const Reading first = timeoutMs == 0 ? Reading::IfWaiting : Reading::Queued;
    return WaitUntilDeadline(timeoutMs,
        {[this, first](bool afterWait) { return NextEvent(afterWait ? Reading::Pump : first); },
            [this](int milliseconds) { WaitForInput(milliseconds); },
            [] { return std::chrono::nanoseconds(std::chrono::milliseconds(std::int64_t(SDL_GetTicks64()))); }});
}

void SdlBackend::WaitForInput(int timeoutMs)
{
    // The wait blocks on the X connection itself, not in SDL_WaitEvent: SDL's wait wakes itself
    // by sending its window a message over a second connection, and at exit that message can
    // reach the X server after the window is gone, which ends the program with a BadWindow error.
    if (WaitForX11Input(m_x11, timeoutMs))
        return;
    if (timeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, timeoutMs);
}

std::optional<BackendEvent> SdlBackend::PollEvent() { return NextEvent(InputTranslator::Reading::IfWaiting); }

std::optional<BackendEvent> SdlBackend::NextEvent(InputTranslator::Reading reading)
{
    FlushMove();
    if (std::exchange(m_closeDeferred, false))
        return BackendEvent{BackendEvent::Type::CloseRequest, {}, mbLeft, false, 0};
    std::optional<BackendEvent> event = m_input.Next(reading);
    NoteAppearance();
    return event;
}

void SdlBackend::SetCapture(bool on) { m_grab.CaptureWanted(on); }

// ---- Error box ----

void SdlBackend::ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8)
{
    const std::string title(titleUtf8);
    FlushMove();
    m_grab.ModalBoxOpened();
    HidePopup();
    FontEngine& font = m_font;
    ErrorBoxPicture picture = ComposeErrorBox(font, textUtf8, false);
    SDL_Window* box = CreateBoxWindow(title, {picture.Picture.Width(), picture.Picture.Height()});
    if (!box) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), std::string(textUtf8).c_str());  // no way to show it: say it
        return;
    }
    if (m_arrow)
        SDL_SetCursor(m_arrow);
    RunErrorBox(*this, box, font, textUtf8, std::move(picture));
    SDL_DestroyWindow(box);
    m_input.ForgetHistory();
}

SDL_Window* SdlBackend::CreateBoxWindow(const std::string& title, TSize pictureSize)
{
    const TSize size{pictureSize.Width * m_scale, pictureSize.Height * m_scale};
    // Over the main window where it is shown; the window manager keeps the box's title bar on the
    // screen itself.
    std::optional<TRect> over;
    if (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN)) {
        const TPoint window = WindowPosition();
        const TSize scaled = ScaledSize();
        over = Bounds(window.X, window.Y, scaled.Width, scaled.Height);
    }
    const TPoint at = PlaceModalBox(size, over, ScreenBounds(), 0);
    SDL_Window* box = SDL_CreateWindow(title.c_str(), at.X, at.Y, size.Width, size.Height, SDL_WINDOW_HIDDEN);
    if (!box)
        return nullptr;
    const X11Handle x11 = X11Of(box);
    MarkX11Dialog(x11);
    SetX11WindowClass(x11, title);
    if (m_window)
        SDL_SetWindowModalFor(box, m_window);
    return box;
}

// ---- System services ----

TPoint SdlBackend::CursorPos() { return m_input.CursorPos(); }

void SdlBackend::Beep() { RingX11Bell(m_x11); }

void SdlBackend::Sleep(unsigned milliseconds) { SDL_Delay(milliseconds); }

FontEngine& SdlBackend::Font(std::string_view /*family*/, int /*pixelHeight*/) { return m_font; }
