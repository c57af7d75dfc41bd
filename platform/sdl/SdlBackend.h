// The backend of the real program: one SDL2 window on X11, a tooltip popup, the pointer, the bell, fonts.
#pragma once

#include "TtfFont.h"
#include "platform/controls/Backend.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

// Everything runs on the thread that made the backend (SDL's video thread). Frames are composed
// in software and copied to the window's own surface, so no GPU is needed (Xvfb works).
//
// With PELZUNY_REPORT_FIRST_FRAME=1 in the environment, the first Present while the window is
// shown writes one line "first-frame <microseconds since the epoch>" to stderr, after the frame
// has reached the X server; the start-up measurement in bench/ reads it.
class SdlBackend final : public Backend {
public:
    // Opens the display (SDL video). Throws Exception when there is none.
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void CreateWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
        TSize iconSize) override;
    void ShowCentred() override;
    TPoint WindowPosition() override;
    void MoveWindow(TPoint topLeft) override;
    void Minimize() override;

    void Present(const TBitmap& frame, const TRect& dirty) override;

    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    std::optional<BackendEvent> PollEvent() override;

    void SetCapture(bool on) override;
    void SetCursor(TCursor cursor) override;

    void ShowPopup(TPoint screenTopLeft, const TBitmap& content) override;
    void HidePopup() override;
    TRect ScreenBounds() override;

    void ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8) override;

    TPoint CursorPos() override;
    void Beep() override;
    void Sleep(unsigned milliseconds) override;

    FontEngine& Font(std::string_view family, int pixelHeight) override;

private:
    // The backend's event for an SDL event, or nothing for the events the control tree does not
    // see (those of the popup, keys, focus changes...). Handles the window-level ones itself.
    std::optional<BackendEvent> Translate(const SDL_Event& event);
    std::optional<BackendEvent> TranslateWindowEvent(const SDL_Event& event);
    TShiftState ShiftState(unsigned buttons) const;
    // Blocks until input may have arrived or the timeout (milliseconds, negative: none) passes.
    void WaitForInput(int timeoutMs);
    void ReportFirstFrame();

    // How long a move of ours may take to reach the screen through the window manager.
    static constexpr std::uint64_t MoveSettleMs = 1000;

    SDL_Window* m_window = nullptr;
    TPoint m_position;
    std::optional<std::uint64_t> m_lastMove;  // SDL ticks of the last MoveWindow
    unsigned m_windowId = 0;
    SDL_Window* m_popup = nullptr;
    unsigned m_popupId = 0;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_hand = nullptr;
    TCursor m_cursor = TCursor::crDefault;
    // Capture is wanted from SetCapture(true) to SetCapture(false); SDL can only grab the pointer
    // for the window with the keyboard focus, so a refused grab is retried when focus arrives.
    bool m_captureWanted = false;
    // On X11 the moves come from the raw X events (see X11MotionOf), not from SDL's.
    bool m_x11Motion = false;
    // The raw X event just seen was the pointer leaving: SDL's next move is its edge move.
    bool m_leaving = false;
    bool m_presented = false;
    bool m_reportFirstFrame = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<TtfFont>> m_fonts;
};
