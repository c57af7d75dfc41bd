// NullBackend: a backend without a display, for tests of the control tree and the windows.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/null/NullFontEngine.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The input events a test gives a window, built as a backend reports them; the null backend's
// Push functions queue these same events. Positions are in the window's client pixels.
namespace null_input {
BackendEvent Move(int x, int y, TShiftState shift = 0);
BackendEvent Down(int x, int y, TMouseButton button = mbLeft, bool doubleClick = false);
// The second press of a double-click, with the left button.
BackendEvent DoubleDown(int x, int y);
BackendEvent Up(int x, int y, TMouseButton button = mbLeft);
// The pointer has left the window.
BackendEvent MouseLeave();
BackendEvent Close();
BackendEvent Expose();
}  // namespace null_input

// Events come from a queue the test fills; everything the program asks of the system is
// recorded. Presented frames are kept as the screen shows them: only the dirty rectangles of each
// frame are copied onto Screen, so a change that was drawn but not marked dirty stays unseen, as
// it would on a real display. A frame presented before ShowCentred is on Screen too: it is what
// the window appears with.
//
// Waiting follows the queue: a queued event returns at once; with an empty queue a wait with a
// timeout returns nothing (the timeout has passed, as far as the program can tell) and an endless
// wait throws std::logic_error, since no input will ever come; a test that runs the loop ends it
// with an event whose handler terminates (a close request does).
class NullBackend final : public Backend {
public:
    NullBackend();

    // ---- the test's side ----
    void Push(const BackendEvent& event) { Queue.push_back(event); }
    void PushMove(int x, int y, TShiftState shift = 0);
    void PushDown(int x, int y, TMouseButton button = mbLeft, bool doubleClick = false);
    void PushUp(int x, int y, TMouseButton button = mbLeft);
    // A press and a release at one point.
    void PushClick(int x, int y, TMouseButton button = mbLeft);
    void PushMouseLeave();
    void PushClose();
    void PushExpose();

    std::deque<BackendEvent> Queue;

    // The window as created, shown and moved.
    bool Created = false;
    TSize WindowSize;
    std::string Title;
    std::vector<std::uint32_t> Icon;
    TSize IconSize;
    bool Shown = false;
    TPoint Position;
    std::vector<TPoint> Moves;
    int Minimizes = 0;

    // The frames presented: how many, their dirty rectangles (every frame's in order, as handed
    // over), and the screen they built up.
    int FramesPresented = 0;
    std::vector<TRect> DirtyRects;
    TBitmap Screen;

    std::vector<int> WaitTimeouts;
    std::vector<bool> CaptureCalls;
    std::vector<TCursor> CursorCalls;

    // The tooltip: shown now or not, where, and its pictures so far.
    bool PopupVisible = false;
    TPoint PopupPosition;
    std::vector<TBitmap> Popups;
    int PopupHides = 0;
    TRect ScreenArea{0, 0, 1024, 768};

    // The window's description as last given, and how many times one was given.
    WindowDescription Description;
    int Descriptions = 0;

    struct MessageBoxShown {
        std::string Title;
        std::string Text;
    };
    std::vector<MessageBoxShown> MessageBoxes;

    TPoint Pointer;  // where the pointer is now, what CursorPos answers; tests move it
    int Beeps = 0;
    std::vector<unsigned> Sleeps;
    // Runs inside Sleep, e.g. to queue input "made during the pause".
    std::function<void(unsigned)> OnSleep;

    struct FontRequest {
        std::string Family;
        int PixelHeight;
    };
    std::vector<FontRequest> FontRequests;
    NullFontEngine TestFont;
    // When set, every font request is answered with this engine instead of TestFont, for a test
    // that needs a real face's metrics. Not owned; it must outlive the requests' users.
    FontEngine* Face = nullptr;

    // One line per call, in order ("CreateMainWindow", "ShowCentred", "Present", "MessageBox"...);
    // tests may add their own lines from handlers to check the order of both.
    std::vector<std::string> Log;

    // ---- Backend ----
    void CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
        TSize iconSize) override;
    void ShowCentred() override;
    TPoint WindowPosition() override { return Position; }
    TPoint ClientToScreen(TPoint client) override { return {Position.X + client.X, Position.Y + client.Y}; }
    void MoveWindow(TPoint topLeft) override;
    void Minimize() override;
    void Present(const TBitmap& frame, std::span<const TRect> dirty) override;
    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    std::optional<BackendEvent> PollEvent() override;
    void SetCapture(bool on) override;
    void SetCursor(TCursor cursor) override;
    void Describe(const WindowDescription& description) override;
    void ShowPopup(TPoint pointerOnScreen, const TBitmap& content) override;
    void HidePopup() override;
    TRect ScreenBounds() override { return ScreenArea; }
    void ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8) override;
    TPoint CursorPos() override { return Pointer; }
    void Beep() override;
    void Sleep(unsigned milliseconds) override;
    FontEngine& Font(std::string_view family, int pixelHeight) override;
};
