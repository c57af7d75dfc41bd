// A small window on SdlBackend alone, shaped like the program's, that the whole-program checks
// can drive when the backend itself is under test: it logs every event it gets on stdout.
//
// The window: borderless 719 x 539, titled "Pelzuny", a 32 x 32 icon. A press of any button on
// the strip (8, 3)-(585, 20) drags the window by the pointer's screen movement; a click on
// (673, 5)-(690, 22) ends the program with status 0, on (652, 5)-(669, 22) minimises it; hovering
// the close spot shows a "Zamknij" tooltip after a pause; a middle click rings the bell; the
// window manager's close ends it with status 0. Each event goes to stdout as one line: "<kind> <x> <y> <button>
// <double> <shift>", and each drag step as "drag <pointer x> <pointer y> <window left> <window top>".
#include "platform/graphics/Bitmap.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <vector>

namespace {

constexpr TRect Strip{8, 3, 585, 20};
constexpr TRect CloseSpot{673, 5, 690, 22};
constexpr TRect MinimiseSpot{652, 5, 669, 22};
constexpr int HintPauseMs = 500;
constexpr TColor HintBackground = ColorRGB(255, 255, 225);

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

void Log(const BackendEvent& event)
{
    static const char* const buttons[] = {"left", "right", "middle"};
    std::printf("%s %d %d %s %d %u\n", KindName(event.Kind), event.Position.X, event.Position.Y,
        buttons[int(event.Button)], event.DoubleClick ? 1 : 0, unsigned(event.Shift));
    std::fflush(stdout);
}

// The frame: a dark field, the strip and the two spots in colours of their own, and a line of
// Polish text so that the font path runs too.
TBitmap ComposeFrame(FontEngine& font)
{
    TBitmap frame(719, 539, ColorRGB(32, 48, 64));
    frame.Canvas()->FillRect(Strip, ColorRGB(160, 96, 32));
    frame.Canvas()->FillRect(CloseSpot, ColorRGB(200, 0, 0));
    frame.Canvas()->FillRect(MinimiseSpot, ColorRGB(0, 160, 0));
    font.DrawText(frame, 20, 60, "Zażółć gęślą jaźń — ĄĆĘŁŃÓŚŹŻ", clWhite, {0, 0, 719, 539});
    return frame;
}

TBitmap ComposeHint(FontEngine& font, const char* text)
{
    const TSize extent = font.TextExtent(text);
    TBitmap hint(extent.Width + 6, extent.Height + 4, clBlack);
    hint.Canvas()->FillRect({1, 1, hint.Width() - 1, hint.Height() - 1}, HintBackground);
    font.DrawText(hint, 3, 2, text, clBlack, {0, 0, hint.Width(), hint.Height()});
    return hint;
}

std::vector<std::uint32_t> MakeIcon()
{
    // A ring on a transparent field, so that the icon's alpha is exercised.
    std::vector<std::uint32_t> icon(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int dx = x - 16, dy = y - 16, r2 = dx * dx + dy * dy;
            if (r2 >= 64 && r2 < 196)
                icon[std::size_t(y * 32 + x)] = 0xFF00A000u;
        }
    return icon;
}

}  // namespace

int main()
{
    SdlBackend backend;
    const std::vector<std::uint32_t> icon = MakeIcon();
    backend.CreateWindow({719, 539}, "Pelzuny", icon, {32, 32});
    FontEngine& font = backend.Font("MS Sans Serif", 11);
    const TBitmap frame = ComposeFrame(font);
    const TBitmap hint = ComposeHint(font, "Zamknij");
    const TRect whole{0, 0, frame.Width(), frame.Height()};

    backend.ShowCentred();
    backend.Present(frame, whole);

    bool dragging = false;
    TPoint previous;
    bool hintArmed = false, hintShown = false;
    bool leftPressed = false;
    TRect pressedSpot;

    for (;;) {
        const auto event = backend.WaitEvent(hintArmed ? HintPauseMs : -1);
        if (!event) {
            if (hintArmed) {
                const TPoint pointer = backend.CursorPos();
                backend.ShowPopup(pointer, hint);
                hintArmed = false;
                hintShown = true;
            }
            continue;
        }
        Log(*event);
        switch (event->Kind) {
        case BackendEvent::Type::MouseDown:
            if (event->Button == TMouseButton::mbMiddle)
                backend.Beep();
            if (Strip.Contains(event->Position)) {
                dragging = true;
                previous = backend.CursorPos();
            }
            if (event->Button == TMouseButton::mbLeft && !event->DoubleClick) {
                leftPressed = true;
                pressedSpot = CloseSpot.Contains(event->Position) ? CloseSpot
                    : MinimiseSpot.Contains(event->Position)      ? MinimiseSpot
                                                                  : TRect{};
                backend.SetCapture(true);
            }
            break;
        case BackendEvent::Type::MouseMove: {
            const bool overClose = CloseSpot.Contains(event->Position);
            if (overClose && !hintShown)
                hintArmed = true;
            if (!overClose && (hintArmed || hintShown)) {
                hintArmed = hintShown = false;
                backend.HidePopup();
            }
            if (dragging) {
                const TPoint current = backend.CursorPos();
                TPoint position = backend.WindowPosition();
                backend.MoveWindow({position.X + current.X - previous.X, position.Y});
                position = backend.WindowPosition();
                backend.MoveWindow({position.X, position.Y + current.Y - previous.Y});
                previous = current;
                position = backend.WindowPosition();
                std::printf("drag %d %d %d %d\n", current.X, current.Y, position.X, position.Y);
                std::fflush(stdout);
            }
            break;
        }
        case BackendEvent::Type::MouseUp:
            dragging = false;
            if (leftPressed && event->Button == TMouseButton::mbLeft) {
                leftPressed = false;
                backend.SetCapture(false);
                if (pressedSpot == CloseSpot && CloseSpot.Contains(event->Position))
                    return 0;
                if (pressedSpot == MinimiseSpot && MinimiseSpot.Contains(event->Position))
                    backend.Minimize();
            }
            break;
        case BackendEvent::Type::MouseLeave:
            hintArmed = hintShown = false;
            backend.HidePopup();
            break;
        case BackendEvent::Type::CloseRequest:
            return 0;
        case BackendEvent::Type::Expose:
            backend.Present(frame, whole);
            break;
        }
    }
}
