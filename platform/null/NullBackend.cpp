// NullBackend: queued input, recorded output.
#include "platform/null/NullBackend.h"

#include "platform/backend/Placement.h"
#include "platform/graphics/Clipped.h"

#include <stdexcept>

// Builds input events and plays the system's part from memory. The Push functions append events to
// Queue, and WaitEvent and PollEvent take them from its front, so input arrives in the order it
// was pushed. Calls that ask something of the system change public fields a test can read; Log
// gives the order across kinds of call, though WaitEvent, PollEvent, Font and Describe add nothing
// to it. CreateMainWindow has to come first, since ShowCentred uses its WindowSize and Present
// copies onto the Screen it makes.
BackendEvent null_input::Move(int x, int y, TShiftState shift)
{
    BackendEvent event;
    event.Kind = BackendEvent::Type::MouseMove;
    event.Position = {x, y};
    event.Shift = shift;
    return event;
}

BackendEvent null_input::Down(int x, int y, TMouseButton button, bool doubleClick)
{
    BackendEvent event;
    event.Kind = BackendEvent::Type::MouseDown;
    event.Position = {x, y};
    event.Button = button;
    event.DoubleClick = doubleClick;
    return event;
}

BackendEvent null_input::DoubleDown(int x, int y) { return Down(x, y, mbLeft, true); }

BackendEvent null_input::Up(int x, int y, TMouseButton button)
{
    BackendEvent event;
    event.Kind = BackendEvent::Type::MouseUp;
    event.Position = {x, y};
    event.Button = button;
    return event;
}

BackendEvent null_input::MouseLeave()
{
    BackendEvent event;
    event.Kind = BackendEvent::Type::MouseLeave;
    return event;
}

BackendEvent null_input::Close()
{
    BackendEvent event;
    event.Kind = BackendEvent::Type::CloseRequest;
    return event;
}

BackendEvent null_input::Expose()
{
    BackendEvent event;
    event.Kind = BackendEvent::Type::Expose;
    return event;
}

NullBackend::NullBackend() = default;

void NullBackend::PushMove(int x, int y, TShiftState shift) { Push(null_input::Move(x, y, shift)); }

void NullBackend::PushDown(int x, int y, TMouseButton button, bool doubleClick)
{
    Push(null_input::Down(x, y, button, doubleClick));
}

void NullBackend::PushUp(int x, int y, TMouseButton button) { Push(null_input::Up(x, y, button)); }

void NullBackend::PushClick(int x, int y, TMouseButton button)
{
    // Both events go in with DoubleClick false, so two clicks in a row stay two single ones; a
    // double-click needs DoubleDown or the flag on PushDown.
    PushDown(x, y, button);
    PushUp(x, y, button);
}

void NullBackend::PushMouseLeave() { Push(null_input::MouseLeave()); }

void NullBackend::PushClose() { Push(null_input::Close()); }

void NullBackend::PushExpose() { Push(null_input::Expose()); }

void NullBackend::CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
    TSize iconSize)
{
    Log.push_back("CreateMainWindow");
    Created = true;
    WindowSize = size;
    Title = title;
    Icon.assign(iconArgb.begin(), iconArgb.end());
    IconSize = iconSize;
    Screen = TBitmap(size.Width, size.Height, 0);
}

void NullBackend::ShowCentred()
{
    Log.push_back("ShowCentred");
    Shown = true;
    // Half of the space left over goes on each side: a 400 x 300 window in the default 1024 x 768
    // area lands at (312, 234). A window larger than the area starts above or left of it.
    Position = {ScreenArea.Left + (ScreenArea.Width() - WindowSize.Width) / 2,
        ScreenArea.Top + (ScreenArea.Height() - WindowSize.Height) / 2};
}

void NullBackend::MoveWindow(TPoint topLeft)
{
    Log.push_back("MoveWindow");
    Position = topLeft;
    Moves.push_back(topLeft);
}

void NullBackend::Minimize()
{
    Log.push_back("Minimize");
    ++Minimizes;
}

void NullBackend::Present(const TBitmap& frame, std::span<const TRect> dirty)
{
    Log.push_back("Present");
    ++FramesPresented;
    for (const TRect& rect : dirty) {
        DirtyRects.push_back(rect);
        // Frame and Screen share coordinates, so {10, 20, 30, 40} lands at (10, 20). With no dirty
        // rectangles the frame is still counted, but Screen stays as it was.
        CopyClipped(Screen, {rect.Left, rect.Top}, frame, rect, rect);
    }
}

std::optional<BackendEvent> NullBackend::WaitEvent(int timeoutMs)
{
    // Recorded before the outcome is known, so a wait that throws is listed too.
    WaitTimeouts.push_back(timeoutMs);
    if (!Queue.empty())
        return PollEvent();
    if (timeoutMs < 0)
        throw std::logic_error("NullBackend: the program waits for input and none is queued");
    return std::nullopt;
}

std::optional<BackendEvent> NullBackend::PollEvent()
{
    if (Queue.empty())
        return std::nullopt;
    // Copied out before the pop, which destroys the element that front() refers to.
    const BackendEvent event = Queue.front();
    Queue.pop_front();
    return event;
}

void NullBackend::SetCapture(bool on)
{
    Log.push_back(on ? "SetCapture(on)" : "SetCapture(off)");
    CaptureCalls.push_back(on);
}

void NullBackend::SetCursor(TCursor cursor)
{
    Log.push_back("SetCursor");
    CursorCalls.push_back(cursor);
}

void NullBackend::ShowPopup(TPoint pointerOnScreen, const TBitmap& content)
{
    Log.push_back("ShowPopup");
    PopupVisible = true;
    PopupPosition = PlacePopup(pointerOnScreen, {content.Width(), content.Height()}, 1, ScreenBounds()).TopLeft;
    Popups.push_back(content);
}

void NullBackend::HidePopup()
{
    Log.push_back("HidePopup");
    PopupVisible = false;
    ++PopupHides;
}

void NullBackend::ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8)
{
    Log.push_back("MessageBox");
    MessageBoxes.push_back({std::string(titleUtf8), std::string(textUtf8)});
}

void NullBackend::Beep()
{
    Log.push_back("Beep");
    ++Beeps;
}

void NullBackend::Sleep(unsigned milliseconds)
{
    Log.push_back("Sleep");
    Sleeps.push_back(milliseconds);
    // No real time passes. The handler runs after the pause is recorded, and events it pushes are
    // there for the next poll or wait.
    if (OnSleep)
        OnSleep(milliseconds);
}

FontEngine& NullBackend::Font(std::string_view family, int pixelHeight)
{
    // Each request is recorded, repeats included, but the engine returned does not depend on
    // family or height.
    FontRequests.push_back({std::string(family), pixelHeight});
    return Face ? *Face : TestFont;
}

void NullBackend::Describe(const WindowDescription& description)
{
    Description = description;
    ++Descriptions;
}
