// The backend of the real program: one SDL2 window on X11, a tooltip popup, the pointer, the bell, fonts.
#pragma once

#include "platform/sdl/DoubleClick.h"
#include "platform/sdl/ErrorBox.h"
#include "platform/sdl/X11Window.h"
#include "platform/controls/Backend.h"
#include "platform/font/BitmapFont.h"

#include <deque>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

// Everything runs on the thread that made the backend (SDL's video thread). Frames are composed
// in software and copied to the window's own surface, so no GPU is needed (Xvfb works).
//
// Input keeps its own time and place: a double-click is decided from the X server's timestamps
// and positions of the presses, and CursorPos answers where the pointer was at the pointer event
// handed out last (on Windows a program that reads its input late would not see otherwise, and
// a drag step read late must not take a position from after the button's release). Moves
// already queued behind a move are merged into the last of them. Moving the window never waits
// for the window manager: the window's position is the one the program set until the manager has
// had time to carry it out.
//
// The error box is modal: while it is up the main window takes no input (presses, releases and
// moves are dropped, not deferred), still repaints, and a close asked for meanwhile (by the
// window manager or a signal) is handled when the box has gone; a signal closes the box at once.
//
// On high-density screens the window is shown at an integer scale (DecideScale in platform/controls/ScreenScale.h): the
// control tree keeps its own pixels, and only this backend knows the scale.
//
// With PELZUNY_REPORT_FIRST_FRAME=1 in the environment, the first Present while the window is
// shown writes one line "first-frame <microseconds since the epoch>" to stderr, after the frame
// has reached the X server; the start-up measurement in bench/ reads it.
class SdlBackend final : public Backend {
public:
    // Opens the X display (SDL video on X11 only). Throws Exception("Cannot open the display
    // ...") naming the display when there is none.
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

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

private:
    // A translated event with the pointer's screen position at it, where the X event gave it.
    struct Translated {
        BackendEvent Event;
        std::optional<TPoint> Screen;
    };
    std::optional<Translated> NextTranslated();
    // Sends the window move asked for last, if it has not gone out yet.
    void FlushMove();
    // The error box's own loop; returns when OK or a close ends it.
    void RunErrorBox(SDL_Window* box, std::string_view textUtf8, ErrorBoxPicture picture);
    // The backend's event for an SDL event, or nothing for the events the control tree does not
    // see (those of the popup, keys, focus changes...). Handles the window-level ones itself.
    std::optional<Translated> Translate(const SDL_Event& event);
    std::optional<BackendEvent> TranslateWindowEvent(const SDL_Event& event);
    TShiftState ShiftState(unsigned buttons) const;
    bool InsideWindow(TPoint windowPixel) const;  // within the window's client area, in its own pixels
    // Blocks until input may have arrived or the timeout (milliseconds, negative: none) passes.
    void WaitForInput(int timeoutMs);
    void ReportFirstFrame();

    // How long a move of ours may take to reach the screen through the window manager.
    static constexpr std::uint64_t MoveSettleMs = 1000;

    SDL_Window* m_window = nullptr;
    // Every pixel of the control tree is shown as m_scale x m_scale screen pixels; positions
    // reaching the tree are divided by it. Decided once, when the window is made.
    int m_scale = 1;
    std::vector<std::uint32_t> m_scaled;  // the scaled pixels of the latest copy to a surface
    TPoint m_position;
    std::optional<std::uint64_t> m_lastMove;  // SDL ticks of the last MoveWindow
    bool m_movePending = false;               // m_position has not been sent to the X server yet
    std::optional<Translated> m_lookahead;    // read while merging moves, handed out next
    std::deque<BackendEvent> m_deferred;      // what the error box held back (a close request)
    std::optional<TPoint> m_eventScreen;      // the pointer at the pointer event handed out last
    std::optional<PressRecord> m_lastPress;   // for deciding double-clicks
    struct RawButton {
        X11Button Event;
        bool SecondOfDouble = false;
    };
    std::optional<RawButton> m_rawButton;  // the raw X event SDL's next button event is from
    unsigned m_windowId = 0;
    SDL_Window* m_popup = nullptr;
    unsigned m_popupId = 0;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_hand = nullptr;
    TCursor m_cursor = TCursor::crDefault;
    // Capture is wanted from SetCapture(true) to SetCapture(false); SDL can only grab the pointer
    // for the window with the keyboard focus, so a refused grab is retried when focus arrives.
    bool m_captureWanted = false;
    bool m_sdlCapture = false;  // SDL's grab is asked for (no press of ours holds the pointer)
    bool m_pressHolds = false;  // the last button event handed out was a press that holds the pointer
    // Since the last press handed out, the focus came or the pointer entered: the next press may
    // not hold the pointer (the window manager's grab took it, or SDL let go of the pointer).
    bool m_holdInDoubt = false;
    bool m_heldForPress = false;  // SDL's grab holds the pointer for a press in place of X's hold
    // The raw X event just seen was a move of the pointer: SDL's next move is its copy. With a
    // button held, the raw one counts (see X11MotionOf).
    bool m_coreMotion = false;
    // The raw X event just seen was the pointer leaving: SDL's next move is its edge move.
    bool m_leaving = false;
    bool m_presented = false;
    bool m_reportFirstFrame = false;
    // The window's face, answering every family and height: it has the one strike.
    BitmapFont m_font;
};
