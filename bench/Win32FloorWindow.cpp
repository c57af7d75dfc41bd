// The floor of the start-up measurement in the Windows build: a bare Win32 window and one frame.
//
// It opens a 719 x 539 WS_POPUP window centred on the work area, puts one frame on it the way the
// program's backend presents (a 32-bit top-down DIB copied with StretchDIBits, then flushed) and
// waits, blocked in its message loop, until it is asked to close. Nothing else: no DPI awareness,
// no icon, no pictures, no font.
//
// With PELZUNY_REPORT_FIRST_FRAME=1 it writes the first-frame line (FirstFrameReport.h) once the
// frame has gone to the display, as the program does.
#include "platform/backend/FirstFrameReport.h"
#include "platform/win32/WindowsApi.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int Width = 719;
constexpr int Height = 539;

// The one frame, in the layout the program's frames have: 32-bit pixels, rows top-down.
struct Frame {
    std::vector<std::uint32_t> Pixels = std::vector<std::uint32_t>(std::size_t(Width) * Height, 0x00203040);
    BITMAPINFO Info{};

    Frame()
    {
        Info.bmiHeader.biSize = sizeof Info.bmiHeader;
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -Height;
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
    }

    void Draw(HDC dc) const
    {
        StretchDIBits(dc, 0, 0, Width, Height, 0, 0, Width, Height, Pixels.data(), &Info, DIB_RGB_COLORS, SRCCOPY);
    }
};

Frame* TheFrame = nullptr;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        if (const HDC dc = BeginPaint(window, &paint))
            TheFrame->Draw(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    Frame frame;
    TheFrame = &frame;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"PelzunyFloor";
    if (!RegisterClassExW(&windowClass)) {
        std::fprintf(stderr, "bench_floor_win32: cannot register the window class\n");
        return 1;
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Pelzuny floor", WS_POPUP,
        work.left + (work.right - work.left - Width) / 2, work.top + (work.bottom - work.top - Height) / 2, Width,
        Height, nullptr, nullptr, instance, nullptr);
    if (!window) {
        std::fprintf(stderr, "bench_floor_win32: cannot create the window\n");
        return 1;
    }
    ShowWindow(window, SW_SHOW);
    if (const HDC dc = GetDC(window)) {
        frame.Draw(dc);
        ReleaseDC(window, dc);
    }
    // The window is whole now: what the system asks to repaint later is the same frame.
    ValidateRect(window, nullptr);
    // As the program's backend makes a frame reach the display: GDI's batch flushed, and under
    // Wine the window's own surface handed over by a wait for messages that returns at once.
    GdiFlush();
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);

    if (FirstFrameReportWanted())
        WriteFirstFrameReport();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
