// The real backend and control layer with nothing of the program in them: an empty 719 x 539
// window titled "Pelzuny" whose every input event is logged on stdout, for the checks of the
// backend's own event translation.
//
// Each event the backend hands to the application goes to stdout as one line, "<kind> <x> <y>
// <button> <double> <shift>", before the application handles it; a press of the middle button
// rings the bell (MessageBeep, as the program rings it). Everything else (capture after a left
// press, closing by the window manager) is the control layer's own behaviour.
#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/winapi/WinApi.h"

#include <cstdio>

namespace {

const char* KindName(BackendEvent::Type kind)
{
    switch (kind) {
    case BackendEvent::Type::MouseMove:
        return "move";
    case BackendEvent::Type::MouseDown:
        return "down";
    case BackendEvent::Type::MouseUp:
        return "up";
    case BackendEvent::Type::MouseLeave:
        return "leave";
    case BackendEvent::Type::CloseRequest:
        return "close";
    case BackendEvent::Type::Expose:
        return "expose";
    }
    return "?";
}

const std::optional<BackendEvent>& Logged(const std::optional<BackendEvent>& event)
{
    static const char* const buttons[] = {"left", "right", "middle"};
    if (event) {
        std::printf("%s %d %d %s %d %u\n", KindName(event->Kind), event->Position.X, event->Position.Y,
            buttons[int(event->Button)], event->DoubleClick ? 1 : 0, unsigned(event->Shift));
        std::fflush(stdout);
    }
    return event;
}

// The SDL backend, logging each event it hands out; every other call goes straight through.
class LoggingBackend final : public Backend {
public:
    void CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
        TSize iconSize) override
    {
        m_sdl.CreateMainWindow(size, title, iconArgb, iconSize);
    }
    void ShowCentred() override { m_sdl.ShowCentred(); }
    TPoint WindowPosition() override { return m_sdl.WindowPosition(); }
    TPoint ClientToScreen(TPoint client) override { return m_sdl.ClientToScreen(client); }
    void MoveWindow(TPoint topLeft) override { m_sdl.MoveWindow(topLeft); }
    void Minimize() override { m_sdl.Minimize(); }
    void Present(const TBitmap& frame, std::span<const TRect> dirty) override { m_sdl.Present(frame, dirty); }
    std::optional<BackendEvent> WaitEvent(int timeoutMs) override { return Logged(m_sdl.WaitEvent(timeoutMs)); }
    std::optional<BackendEvent> PollEvent() override { return Logged(m_sdl.PollEvent()); }
    void SetCapture(bool on) override { m_sdl.SetCapture(on); }
    void SetCursor(TCursor cursor) override { m_sdl.SetCursor(cursor); }
    void ShowPopup(TPoint pointerOnScreen, const TBitmap& content) override
    {
        m_sdl.ShowPopup(pointerOnScreen, content);
    }
    void HidePopup() override { m_sdl.HidePopup(); }
    TRect ScreenBounds() override { return m_sdl.ScreenBounds(); }
    void ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8) override
    {
        m_sdl.ShowMessageBox(titleUtf8, textUtf8);
    }
    TPoint CursorPos() override { return m_sdl.CursorPos(); }
    void Beep() override { m_sdl.Beep(); }
    void Sleep(unsigned milliseconds) override { m_sdl.Sleep(milliseconds); }
    FontEngine& Font(std::string_view family, int pixelHeight) override { return m_sdl.Font(family, pixelHeight); }

private:
    SdlBackend m_sdl;
};

class ShellForm : public TForm {
public:
    explicit ShellForm(TComponent* owner) : TForm(owner)
    {
        SetClientWidth(719);
        SetClientHeight(539);
        OnMouseDown = [](TObject*, TMouseButton button, TShiftState, int, int) {
            if (button == mbMiddle)
                MessageBeep(0);
        };
    }
};

}  // namespace

int main()
{
    LoggingBackend backend;
    TApplication application(backend);
    application.SetTitle("Pelzuny");
    ShellForm* form = nullptr;
    application.CreateForm(form);
    application.Run();
    return 0;
}
