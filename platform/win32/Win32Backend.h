// The backend of the Windows program: one user32 window, a tooltip popup, the pointer, the bell, fonts.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/MoveSettle.h"
#include "platform/backend/Settings.h"
#include "platform/font/BitmapFont.h"
#include "platform/win32/MessageTrace.h"
#include "platform/win32/Win32Input.h"

#include <cstdint>
#include <deque>
#include <optional>

// windows.h stays inside the backend's sources: these are its handles' own types.
struct HWND__;
struct HICON__;
struct HDC__;

// Everything runs on the thread that made the backend, which owns the windows and reads their
// messages. Frames are composed in software and put on the screen with GDI; the last one presented
// is put back whenever the system asks for a repaint.
//
// Input comes from the main window's messages (EventOfMessage in Win32Input.h): the system
// decides double-clicks, coalesces moves and asks for the close (Alt+F4, the taskbar). The press
// that activates the window is handed out like any other. A release that went to another window
// is handed out before the next mouse message that shows it (MissedReleases). CursorPos answers
// where the pointer is now, as the system's GetCursorPos.
//
// The error box is the system's MessageBox, modal to the main window: while it is up the main
// window takes no input and still repaints, and a close that reaches it meanwhile is handed out
// when the box has gone. The system itself refuses the window manager's close (the taskbar's,
// Alt+F4) while the box keeps the window disabled; Wine does the same.
//
// The window's place read back is the place it was last moved to for a moment after the move
// (MoveSettle), since under Wine the system's answer may lag behind the window manager; and a
// stale place Wine takes just after the show is put back (KeepShownPlace).
//
// What is drawn on a window is on the screen when Present (or ShowPopup) returns, also under Wine,
// which otherwise puts drawing on the X screen only once the thread next waits for messages: the
// alert's pause does not.
//
// The process is per-monitor DPI aware (by the executable's manifest, and by a call where the
// manifest is not read). The window is shown at an integer scale decided by DecideScale
// (platform/backend/ScreenScale.h) from PELZUNY_SCALE or the monitor's DPI, and decided again when
// the window moves to a monitor of another DPI; the control tree keeps its own pixels, and only
// this backend knows the scale.
//
// What Wine alone needs is marked "Wine:" where it is done, with what Windows itself does.
//
// A frame presented while the window is hidden is painted as the window is shown, before the
// window's pixels are seen without it.
//
// With PELZUNY_REPORT_FIRST_FRAME=1 in the environment, the first frame painted on the shown
// window writes the first-frame line (platform/backend/FirstFrameReport.h) to stderr, after the
// frame has gone to the display, as the Linux program does for the start-up measurement.
class Win32Backend final : public Backend {
public:
    // Registers the window classes and declares the process DPI aware. Every font request is
    // answered with the window's face. Throws Exception when the system refuses a class.
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    void CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
        TSize iconSize) override;
    void ShowCentred() override;
    TPoint WindowPosition() override;
    TPoint ClientToScreen(TPoint client) override;
    void MoveWindow(TPoint topLeft) override;
    void Minimize() override;

    void Present(const TBitmap& frame, std::span<const TRect> dirty) override;

    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    std::optional<BackendEvent> PollEvent() override;

    void SetCapture(bool on) override;
    void SetCursor(TCursor cursor) override;

    void ShowPopup(TPoint pointerOnScreen, const TBitmap& content) override;
    void HidePopup() override;
    TRect ScreenBounds() override;

    void ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8) override;

    TPoint CursorPos() override;
    void Beep() override;
    void Sleep(unsigned milliseconds) override;

    FontEngine& Font(std::string_view family, int pixelHeight) override;

    // The window procedures' way in: a message of the main window or of the popup. Not for the
    // program.
    std::intptr_t MainWindowMessage(HWND__* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t PopupMessage(HWND__* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    // Frees the class's icons, once the class no longer uses them.
    void DestroyClassIcons();
    // Hands every message waiting for this thread to its window procedure.
    void DispatchPending();
    // Sees that what has been drawn on the windows is on the screen now.
    void ShowDrawn();
    // Writes the first-frame line if it is wanted and has not been written yet.
    void ReportFirstFrame();
    // Decides the scale for a monitor of the given DPI and work area size.
    int ScaleFor(unsigned dpi, TSize workArea) const;
    // Where the window's top-left corner goes to stand centred on a work area at the scale.
    TPoint CentredOn(const TRect& work) const;
    // Puts the part of picture inside area (picture pixels) on a device context at the scale.
    void Blit(HDC__* dc, const TBitmap& picture, const TRect& area) const;
    // Paints the window's invalid part from picture, or nothing but validates it when picture is
    // empty. Returns whether it painted.
    bool Paint(HWND__* window, const TBitmap& picture);
    // The system reports the window at place: a stale place just after the show is put back.
    void PutBackShownPlace(HWND__* window, TPoint place);
    // The window went to a monitor of the given DPI: its scale there, its top-left corner where the
    // system suggests (screen pixels).
    void MoveToDpi(HWND__* window, unsigned dpi, TPoint suggested);
    // Queues the events of an input message of the main window (none while the error box is up,
    // but a close); returns whether the message was input, which the window procedure then ends.
    bool QueueInput(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    HWND__* m_window = nullptr;
    HWND__* m_popup = nullptr;
    HICON__* m_icon = nullptr;       // the window's picture, its big and its small icon alike
    HICON__* m_classIcon = nullptr;  // the class's icons, MAINICON at the system's two sizes
    HICON__* m_classSmallIcon = nullptr;
    MoveSettle m_place;                // where the window is, as read back
    KeepShownPlace m_shownPlace;       // where the window was shown, against stale reports (on GetTickCount64)
    TSize m_size;                      // the window's size in its own pixels
    int m_scale = 1;                   // screen pixels per window pixel, each way
    const TBitmap* m_frame = nullptr;  // the last frame presented: what the window shows
    TBitmap m_popupContent;
    std::deque<BackendEvent> m_events;  // translated, not yet handed out
    MissedReleases m_missedReleases;    // the presses handed out, for releases that went elsewhere
    MessageTrace m_trace;               // on with PELZUNY_TRACE_INPUT=1
    bool m_trackingLeave = false;       // the system will report the pointer leaving
    bool m_inMessageBox = false;        // the error box is up: the main window's input is dropped
    TCursor m_cursor = TCursor::crDefault;
    bool m_reportFirstFrame = false;
    mutable WarnOnce m_warn;  // a bad setting is read again for every monitor: said once
    // The window's face, answering every family and height: it has the one strike.
    BitmapFont m_font;
};
