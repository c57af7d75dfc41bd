// The backend of the real program: one SDL2 window on X11, a tooltip popup, the pointer, the bell, fonts.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/MoveSettle.h"
#include "platform/font/BitmapFont.h"
#include "platform/sdl/ErrorBoxLoop.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/PointerGrab.h"
#include "platform/sdl/X11Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Rect;

// Everything runs on the thread that made the backend (SDL's video thread). Frames are composed
// in software and copied to the window's own surface (SurfaceCopy.h), so no GPU is needed (Xvfb
// works). The backend composes its parts: InputTranslator turns SDL's and X's events into the
// control tree's, PointerGrab decides who holds the pointer, RunErrorBox runs the modal box, and
// X11Window.h does what SDL cannot. Moving the window never waits for the window manager: the
// window's position is the one the program set until the manager has had time to carry it out
// (MoveSettle).
//
// The error box is modal: while it is up the main window takes no input (presses, releases and
// moves are dropped, not deferred), still repaints, and a close asked for meanwhile (by the
// window manager or a signal) is handled when the box has gone; a signal closes the box at once.
//
// On high-density screens the window is shown at an integer scale (DecideScale in
// platform/backend/ScreenScale.h): the control tree keeps its own pixels, and only this backend
// knows the scale.
//
// A frame presented before the window is on screen (shown, and made viewable by the window
// manager) becomes the window's background as well, which the X server paints the moment the
// window appears: the first thing seen in the window is that frame, never what a window shows
// before its client has drawn (the screen beneath; black under a compositor). The background goes
// once the window is on screen.
//
// With PELZUNY_REPORT_FIRST_FRAME=1 in the environment, the first-frame line
// (platform/backend/FirstFrameReport.h) goes to stderr once a frame is on screen: when the window
// appears with one, or at the first Present after it appeared without; the start-up measurement
// in bench/ reads it.
class SdlBackend final : public Backend, private ErrorBoxHost {
public:
    // Opens the X display (SDL video on X11 only). Throws Exception("Cannot open the display
    // ...") naming the display when there is none.
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // ---- Window and pixels out ----
    void CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
        TSize iconSize) override;
    void ShowCentred() override;
    TPoint WindowPosition() override;
    TPoint ClientToScreen(TPoint client) override;
    void MoveWindow(TPoint topLeft) override;
    void Minimize() override;
    void Present(const TBitmap& frame, std::span<const TRect> dirty) override;
    void ShowPopup(TPoint pointerOnScreen, const TBitmap& content) override;
    void HidePopup() override;
    TRect ScreenBounds() override;
    void SetCursor(TCursor cursor) override;

    // ---- Input in ----
    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    std::optional<BackendEvent> PollEvent() override;
    void SetCapture(bool on) override;

    // ---- System services ----
    TPoint CursorPos() override;
    void Beep() override;
    void Sleep(unsigned milliseconds) override;
    void ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8) override;
    FontEngine& Font(std::string_view family, int pixelHeight) override;

private:
    void SetIcon(std::span<const std::uint32_t> iconArgb, TSize iconSize);
    // The window's size on screen: its own pixels times the scale.
    TSize ScaledSize() const;
    // Sends the window move asked for last, if it has not gone out yet.
    void FlushMove();
    // PollEvent, reading the X connection as far as reading says.
    std::optional<BackendEvent> NextEvent(InputTranslator::Reading reading);
    // Blocks until input may have arrived or the timeout (milliseconds, negative: none) passes.
    void WaitForInput(int timeoutMs);
    void ReportFirstFrame();
    // Until the window has first been on screen, looks whether it is now (asking the X server),
    // and if so takes the background away and reports the first frame if there is one.
    void NoteAppearance();
    // The error box's window, centred over the main window; nothing if it cannot be made.
    SDL_Window* CreateBoxWindow(const std::string& title, TSize pictureSize);

    // ---- ErrorBoxHost ----
    SDL_Window* MainWindow() override { return m_window; }
    void RedrawMain() override;
    void DeferClose() override { m_closeDeferred = true; }
    int Scale() const override { return m_scale; }
    void WaitForInput() override { WaitForInput(-1); }

    SDL_Window* m_window = nullptr;
    X11Handle m_x11;  // m_window's, asked of SDL once it is made
    // Every pixel of the control tree is shown as m_scale x m_scale screen pixels; positions
    // reaching the tree are divided by it. Decided once, when the window is made.
    int m_scale = 1;
    std::vector<std::uint32_t> m_scaled;  // scratch pixels for copies to a surface of another format
    std::vector<SDL_Rect> m_updated;      // scratch: what a Present copied, in surface pixels
    TPoint m_position;                    // where the window is, or is to go when m_movePending
    MoveSettle m_settle;                  // on SDL's ticks
    bool m_movePending = false;           // m_position has not been sent to the X server yet
    bool m_closeDeferred = false;         // the error box held back a close request
    PointerGrab m_grab;
    InputTranslator m_input{m_grab};
    SDL_Window* m_popup = nullptr;
    X11Handle m_popupX11;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_hand = nullptr;
    TCursor m_cursor = TCursor::crDefault;
    bool m_presented = false;
    bool m_appeared = false;    // the window has been on screen (viewable) since it was shown
    bool m_background = false;  // the window's background is the frame on its surface
    bool m_reportFirstFrame = false;
    // The window's face, answering every family and height: it has the one strike.
    BitmapFont m_font;
};
