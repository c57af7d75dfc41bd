// Win32Backend: the control tree's window, input, popup, pointer, bell and fonts on user32 and gdi32.
#include "platform/win32/Win32Backend.h"

#include "platform/backend/DeadlineWait.h"
#include "platform/backend/FirstFrameReport.h"
#include "platform/backend/Placement.h"
#include "platform/backend/ScreenScale.h"
#include "platform/backend/WindowIcon.h"
#include "platform/graphics/Exception.h"
#include "platform/win32/Win32Input.h"

#include "platform/win32/WindowsApi.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* MainClass = L"PelzunyWindow";
constexpr const wchar_t* PopupClass = L"PelzunyHint";

// Text for the wide functions. Invalid UTF-8 becomes U+FFFD rather than nothing.
std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(std::max(length, 0)), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

// A function of user32 that older systems lack, or nothing.
template <class Function>
Function User32Function(const char* name)
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Per-monitor DPI awareness, the newest kind the system knows: the system leaves the window's
// pixels alone on every monitor and reports each monitor's own DPI.
void DeclareDpiAware()
{
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto set = User32Function<SetContext>("SetProcessDpiAwarenessContext")) {
        if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) || set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))
            return;
    }
    SetProcessDPIAware();
}

// The DPI of the monitor the window is on (of the primary monitor before there is a window).
unsigned DpiOf(HWND window)
{
    using GetDpi = UINT(WINAPI*)(HWND);
    if (window) {
        if (const auto get = User32Function<GetDpi>("GetDpiForWindow"))
            if (const UINT dpi = get(window))
                return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? unsigned(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// The work area (the screen without the taskbar) of the monitor the window is on, or of the
// primary one.
TRect WorkAreaOf(HWND window)
{
    const HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

// An icon from 32-bit ARGB pixels (row-major, top-down), with their alpha; nothing if the system
// refuses one.
HICON IconOf(std::span<const std::uint32_t> argb, TSize size)
{
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = size.Width;
    header.bV5Height = -size.Height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP color =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color)
        return nullptr;
    std::memcpy(bits, argb.data(), argb.size_bytes());
    // With an alpha channel the mask is not looked at, but an icon needs one.
    const HBITMAP mask = CreateBitmap(size.Width, size.Height, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    const HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(color);
    if (mask)
        DeleteObject(mask);
    return icon;
}

HCURSOR CursorOf(TCursor cursor) { return LoadCursorW(nullptr, cursor == TCursor::crHandPoint ? IDC_HAND : IDC_ARROW); }

Win32Backend* BackendOf(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* backend = static_cast<Win32Backend*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(backend));
        return backend;
    }
    return reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Win32Backend* backend = BackendOf(window, message, lParam))
        return backend->MainWindowMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PopupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Win32Backend* backend = BackendOf(window, message, lParam))
        return backend->PopupMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Win32Backend::Win32Backend()
{
    m_reportFirstFrame = FirstFrameReportWanted();
    DeclareDpiAware();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The executable's own icon (its resource MAINICON), until the window is given its picture: the
    // picture of the group made for each size, or the nearest scaled. Not shared (a shared load
    // answers the first size loaded for every size), so the backend frees both once the class is
    // gone.
    const auto resourceIcon = [instance](int size) {
        return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    };
    m_classIcon = resourceIcon(GetSystemMetrics(SM_CXICON));
    m_classSmallIcon = resourceIcon(GetSystemMetrics(SM_CXSMICON));
    WNDCLASSEXW main{};
    main.cbSize = sizeof main;
    // The system decides double-clicks by its own time and distance rules.
    main.style = CS_DBLCLKS;
    main.lpfnWndProc = MainProcedure;
    main.hInstance = instance;
    main.hIcon = m_classIcon;
    main.hIconSm = m_classSmallIcon;
    main.hCursor = CursorOf(TCursor::crDefault);
    main.lpszClassName = MainClass;
    WNDCLASSEXW popup{};
    popup.cbSize = sizeof popup;
    popup.lpfnWndProc = PopupProcedure;
    popup.hInstance = instance;
    popup.hCursor = CursorOf(TCursor::crDefault);
    popup.lpszClassName = PopupClass;
    if (!RegisterClassExW(&main) || !RegisterClassExW(&popup)) {
        UnregisterClassW(MainClass, instance);
        DestroyClassIcons();
        throw Exception("Cannot register the window classes");
    }
}

void Win32Backend::DestroyClassIcons()
{
    for (HICON* icon : {&m_classIcon, &m_classSmallIcon}) {
        if (*icon)
            DestroyIcon(*icon);
        *icon = nullptr;
    }
}

Win32Backend::~Win32Backend()
{
    if (m_popup)
        DestroyWindow(m_popup);
    if (m_window)
        DestroyWindow(m_window);
    if (m_icon)
        DestroyIcon(m_icon);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    UnregisterClassW(PopupClass, instance);
    UnregisterClassW(MainClass, instance);
    // The class no longer holds its icons.
    DestroyClassIcons();
}

void Win32Backend::CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
    TSize iconSize)
{
    m_size = size;
    const TRect work = WorkAreaOf(nullptr);
    m_scale = ScaleFor(DpiOf(nullptr), {work.Width(), work.Height()});
    // Wine: made where it is first shown, since a window made elsewhere and moved just before it
    // first shows may take mouse messages, now and then, as if it still stood where it was made.
    // Windows itself would take the move before the show as well.
    const TPoint at = CentredOn(work);
    // A popup with no frame of its own, and with the system menu and the minimise box, so that the
    // taskbar minimises, restores and closes it; WS_EX_APPWINDOW gives it the taskbar button.
    m_window = CreateWindowExW(WS_EX_APPWINDOW, MainClass, Wide(title).c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
        at.X, at.Y, size.Width * m_scale, size.Height * m_scale, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_window)
        throw Exception("Cannot create the window");
    // The monitor the window landed on may have another DPI than the primary one.
    const TRect landed = WorkAreaOf(m_window);
    const int scale = ScaleFor(DpiOf(m_window), {landed.Width(), landed.Height()});
    if (scale != m_scale) {
        m_scale = scale;
        const TPoint centre = CentredOn(landed);
        SetWindowPos(m_window, nullptr, centre.X, centre.Y, size.Width * m_scale, size.Height * m_scale,
            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (const auto pixels = IconPixels(iconArgb, iconSize); !pixels.empty())
        m_icon = IconOf(pixels, iconSize);
    if (m_icon) {
        // One picture for both: the system scales it for the title bar and the taskbar.
        SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
        SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    }
}

int Win32Backend::ScaleFor(unsigned dpi, TSize workArea) const
{
    return DecideScale({Setting("PELZUNY_SCALE"), std::nullopt, std::to_string(dpi)}, m_size, workArea,
        [this](const std::string& warning) { m_warn(warning); });
}

TPoint Win32Backend::CentredOn(const TRect& work) const
{
    return ::CentredOn({m_size.Width * m_scale, m_size.Height * m_scale}, work);
}

void Win32Backend::ShowCentred()
{
    // The window was made centred; it moves only should the work area have changed since.
    const TPoint centre = CentredOn(WorkAreaOf(m_window));
    if (WindowPosition() != centre)
        MoveWindow(centre);
    m_shownPlace.Shown(WindowPosition(), GetTickCount64());
    ShowWindow(m_window, SW_SHOW);
    if (m_frame) {
        // The frame presented while the window was hidden is painted now, through the window's DC
        // and before anything else, so that the window's pixels are never shown without it:
        // Windows composes the window from what it has painted, and Wine puts the pixels it holds
        // on the X window when the window manager has mapped it. Wine: not by UpdateWindow, whose
        // first step handles the exposure of a window the window manager has mapped meanwhile (a
        // busy machine lets it), putting the pixels Wine holds before the paint, black, on the X
        // window; on Windows UpdateWindow would serve as well.
        if (const HDC dc = GetDC(m_window)) {
            Blit(dc, *m_frame, {0, 0, m_frame->Width(), m_frame->Height()});
            ReleaseDC(m_window, dc);
            ValidateRect(m_window, nullptr);
        }
        ShowDrawn();
        ReportFirstFrame();
    }
    SetForegroundWindow(m_window);
}

void Win32Backend::PutBackShownPlace(HWND window, TPoint place)
{
    // Wine: right after the window is shown, Wine now and then takes a stale report of the window
    // manager's for the window's place (the corner of the screen, where the X window stood before
    // it was placed) while the X server has it where it was shown; presses are then delivered as
    // if the window stood there, and nothing corrects it. The rule (KeepShownPlace) puts the shown
    // place back, once. On Windows no one but the program or the user moves the window, and the
    // program's own moves end the rule.
    if (const auto shown = m_shownPlace.Reported(place, GetTickCount64()))
        SetWindowPos(window, nullptr, shown->X, shown->Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TPoint Win32Backend::WindowPosition()
{
    // Wine: for a moment after a move the system may still answer with a place the window
    // manager has reported on the way (MoveSettle); on Windows the move is done when the call
    // returns, and the rule's answer is the system's own.
    RECT rect{};
    GetWindowRect(m_window, &rect);
    return m_place.Answer({rect.left, rect.top}, GetTickCount64());
}

TPoint Win32Backend::ClientToScreen(TPoint client) { return ClientToScreenAt(WindowPosition(), client, m_scale); }

void Win32Backend::MoveWindow(TPoint topLeft)
{
    m_shownPlace.Forget();
    SetWindowPos(m_window, nullptr, topLeft.X, topLeft.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_place.Moved(topLeft, GetTickCount64());
}

void Win32Backend::Minimize() { ShowWindow(m_window, SW_MINIMIZE); }

void Win32Backend::Present(const TBitmap& frame, std::span<const TRect> dirty)
{
    m_frame = &frame;
    // A hidden window has no pixels to draw on: ShowCentred paints the frame.
    if (!m_window || !IsWindowVisible(m_window))
        return;
    if (const HDC dc = GetDC(m_window)) {
        for (const TRect& rect : dirty)
            Blit(dc, frame, rect);
        ReleaseDC(m_window, dc);
    }
    ShowDrawn();
    ReportFirstFrame();
}

void Win32Backend::ReportFirstFrame()
{
    if (!m_reportFirstFrame)
        return;
    WriteFirstFrameReport();
    m_reportFirstFrame = false;
}

void Win32Backend::ShowDrawn()
{
    // GDI batches drawing per thread: the flush hands it to the system, which is all Windows
    // needs. Wine: Wine keeps a window's pixels in a surface of its own and copies it to the X
    // screen when the thread waits for messages (else only now and then, never during a pause such
    // as the alert's); a wait that returns at once is such a moment. On Windows it only returns.
    GdiFlush();
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Backend::Blit(HDC dc, const TBitmap& picture, const TRect& area) const
{
    const TRect part = area.Intersect({0, 0, picture.Width(), picture.Height()});
    if (part.IsEmpty())
        return;
    // The rows of the part alone, top-down, so that no system's reading of a source row for a
    // top-down picture matters: the source's first row is the part's first.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -part.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Enlarging by a whole factor repeats each pixel as an N x N block.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, part.Left * m_scale, part.Top * m_scale, part.Width() * m_scale, part.Height() * m_scale,
        part.Left, 0, part.Width(), part.Height(), picture.ScanLine(part.Top), &info, DIB_RGB_COLORS, SRCCOPY);
}

bool Win32Backend::Paint(HWND window, const TBitmap& picture)
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    const bool painted = dc && !picture.Empty();
    if (painted) {
        const RECT& r = paint.rcPaint;
        // The window's own pixels that the invalid screen pixels show, whole.
        Blit(dc, picture,
            {r.left / m_scale, r.top / m_scale, (r.right + m_scale - 1) / m_scale, (r.bottom + m_scale - 1) / m_scale});
    }
    EndPaint(window, &paint);
    return painted;
}

std::intptr_t Win32Backend::MainWindowMessage(HWND window, unsigned message, std::uintptr_t wParam,
    std::intptr_t lParam)
{
    m_trace.Note(message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        // Before the first frame the control tree composes one; after it, the last one is put back.
        if (!Paint(window, m_frame ? *m_frame : TBitmap())) {
            if (std::none_of(m_events.begin(), m_events.end(),
                    [](const BackendEvent& e) { return e.Kind == BackendEvent::Type::Expose; }))
                m_events.push_back(BackendEvent{BackendEvent::Type::Expose, {}, mbLeft, false, 0});
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;  // every pixel is painted from the frame
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(CursorOf(m_cursor));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (!m_trackingLeave) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            m_trackingLeave = TrackMouseEvent(&track) != 0;
        }
        break;
    case WM_MOUSELEAVE:
        m_trackingLeave = false;
        break;
    case WM_GETDPISCALEDSIZE: {
        // Asked before a move to a monitor of another DPI: the window's size there is whole
        // multiples of its pixels, at the scale that DPI gives.
        const TRect work = WorkAreaOf(window);
        const int scale = ScaleFor(unsigned(wParam), {work.Width(), work.Height()});
        auto* size = reinterpret_cast<SIZE*>(lParam);
        size->cx = m_size.Width * scale;
        size->cy = m_size.Height * scale;
        return TRUE;
    }
    case WM_WINDOWPOSCHANGED:
        if (const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam); !(place->flags & SWP_NOMOVE))
            PutBackShownPlace(window, {place->x, place->y});
        break;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        MoveToDpi(window, HIWORD(wParam), {suggested->left, suggested->top});
        return 0;
    }
    default:
        break;
    }
    if (QueueInput(message, wParam, lParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Backend::MoveToDpi(HWND window, unsigned dpi, TPoint suggested)
{
    m_shownPlace.Forget();
    // The system suggests where the window goes on the new monitor; its size is ours to keep
    // whole multiples of the window's pixels.
    const TRect work = WorkAreaOf(window);
    m_scale = ScaleFor(dpi, {work.Width(), work.Height()});
    SetWindowPos(window, nullptr, suggested.X, suggested.Y, m_size.Width * m_scale, m_size.Height * m_scale,
        SWP_NOZORDER | SWP_NOACTIVATE);
    m_place.Moved(suggested, GetTickCount64());
    InvalidateRect(window, nullptr, FALSE);
}

bool Win32Backend::QueueInput(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const auto event = EventOfMessage({message, wParam, lParam}, m_scale, GetKeyState(VK_MENU) < 0);
    if (!event)
        return false;
    // While the error box is up, the window's input is dropped; a close waits for the box.
    if (m_inMessageBox && event->Kind != BackendEvent::Type::CloseRequest)
        return true;
    const std::vector<BackendEvent> handed = m_missedReleases.Take(*event, m_size);
    for (std::size_t i = 0; i < handed.size(); ++i) {
        if (i + 1 < handed.size())  // all but the last, the message's own event
            m_trace.MissedRelease(handed[i]);
        m_events.push_back(handed[i]);
    }
    return true;
}

std::intptr_t Win32Backend::PopupMessage(HWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(window, m_popupContent);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT;  // the pointer's messages go to whatever is under the tooltip
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Win32Backend::DispatchPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            m_events.push_back(BackendEvent{BackendEvent::Type::CloseRequest, {}, mbLeft, false, 0});
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::optional<BackendEvent> Win32Backend::WaitEvent(int timeoutMs)
{
    return WaitUntilDeadline(timeoutMs,
        {[this](bool) { return PollEvent(); },
            [](int milliseconds) {
                const DWORD wait = milliseconds < 0 ? INFINITE : DWORD(milliseconds);
                MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            },
            [] { return std::chrono::steady_clock::now().time_since_epoch(); }});
}

std::optional<BackendEvent> Win32Backend::PollEvent()
{
    if (m_events.empty())
        DispatchPending();
    if (m_events.empty())
        return std::nullopt;
    const BackendEvent next = m_events.front();
    m_events.pop_front();
    return next;
}

void Win32Backend::SetCapture(bool on)
{
    if (on)
        ::SetCapture(m_window);
    else if (GetCapture() == m_window)
        ReleaseCapture();
}

void Win32Backend::SetCursor(TCursor cursor)
{
    m_cursor = cursor;
    // The shape changes now if the pointer is over the window (or it is captured); elsewhere the
    // window's WM_SETCURSOR sets it when the pointer comes.
    POINT pointer{};
    if (GetCursorPos(&pointer) && (WindowFromPoint(pointer) == m_window || GetCapture() == m_window))
        ::SetCursor(CursorOf(cursor));
}

void Win32Backend::ShowPopup(TPoint pointerOnScreen, const TBitmap& content)
{
    if (content.Empty())
        return HidePopup();
    m_popupContent = content;
    const auto [at, size] = PlacePopup(pointerOnScreen, {content.Width(), content.Height()}, m_scale, ScreenBounds());
    if (!m_popup) {
        // Top-most, never activated, and a tool window: no taskbar button. Owned by the main
        // window, so it goes when that one is minimised.
        m_popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, PopupClass, L"", WS_POPUP, at.X,
            at.Y, size.Width, size.Height, m_window, nullptr, GetModuleHandleW(nullptr), this);
        if (!m_popup)
            throw Exception("Cannot create the popup");
    }
    SetWindowPos(m_popup, HWND_TOPMOST, at.X, at.Y, size.Width, size.Height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_popup, nullptr, FALSE);
    UpdateWindow(m_popup);
    ShowDrawn();
}

void Win32Backend::HidePopup()
{
    if (m_popup)
        ShowWindow(m_popup, SW_HIDE);
}

TRect Win32Backend::ScreenBounds() { return WorkAreaOf(m_window); }

void Win32Backend::ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8)
{
    // The box takes the mouse: a capture the main window held ends here (its release will not come).
    if (GetCapture() == m_window)
        ReleaseCapture();
    HidePopup();
    m_missedReleases.Forget();
    m_inMessageBox = true;
    MessageBoxW(m_window, Wide(textUtf8).c_str(), Wide(titleUtf8).c_str(), MB_OK | MB_ICONSTOP);
    m_inMessageBox = false;
}

TPoint Win32Backend::CursorPos()
{
    POINT pointer{};
    GetCursorPos(&pointer);
    return {pointer.x, pointer.y};
}

void Win32Backend::Beep() { MessageBeep(MB_OK); }

void Win32Backend::Sleep(unsigned milliseconds) { ::Sleep(milliseconds); }

FontEngine& Win32Backend::Font(std::string_view /*family*/, int /*pixelHeight*/) { return m_font; }
