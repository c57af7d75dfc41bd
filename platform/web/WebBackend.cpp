// WebBackend: the control tree's window, input, tooltip, pointer, sound and error box on the page.
#include "platform/web/WebBackend.h"

#include "platform/backend/DeadlineWait.h"
#include "platform/backend/ErrorBox.h"
#include "platform/backend/Placement.h"
#include "platform/backend/ScreenScale.h"
#include "platform/backend/WindowIcon.h"
#include "platform/graphics/Exception.h"
#include "platform/web/PageCalls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace {

// The title strip of the program's window (window pixels), by which a press drags it: the part
// that a move and a new layout keep within reach on the desk. The page has no title bar of its
// own, so this backend alone has to know it. Of its width, at least StripReach pixels stay on the
// desk.
constexpr TRect WindowStrip{8, 3, 585, 20};
constexpr int StripReach = 32;

// The error box's title bar above its picture, in the box's pixels (PageLibrary.js draws it at
// this height): the box is kept on the desk with it.
constexpr int BoxTitleHeight = 22;

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline)
{
    return int(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

std::optional<std::string> ScaleParameter()
{
    char text[64];
    if (pelzuny_page_scale_parameter(text, int(sizeof text)) < 0)
        return std::nullopt;
    return std::string(text);
}

}  // namespace

WebBackend::WebBackend()
{
    if (!pelzuny_page_open())
        throw Exception("The page lacks the window's elements");
    Layout();
}

WebBackend::~WebBackend() { pelzuny_page_close(); }

void WebBackend::Layout()
{
    const double ratio = pelzuny_page_ratio();
    if (m_created && ratio != m_ratio) {
        // The window keeps its place in CSS pixels: the desk's device pixels changed under it.
        const double by = ratio / m_ratio;
        m_position = {int(std::lround(m_position.X * by)), int(std::lround(m_position.Y * by))};
    }
    m_ratio = ratio;
    m_grid = GridOf(ratio);
    m_desk = {0, 0, std::max(pelzuny_page_desk_width(), 1), std::max(pelzuny_page_desk_height(), 1)};
    if (!m_created)
        return;
    m_scale = PageScale(ScaleParameter(), m_ratio, m_size, {m_desk.Width(), m_desk.Height()},
        [this](const std::string& warning) { m_warn(warning); });
    m_position = KeepGripOnDesk(m_position, WindowStrip, m_scale, m_desk, StripReach);
    PlaceWindow();
}

void WebBackend::CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
    TSize iconSize)
{
    m_size = size;
    const auto icon = IconPixels(iconArgb, iconSize);
    std::vector<std::uint8_t> iconRgba;
    iconRgba.reserve(icon.size() * 4);
    for (const std::uint32_t argb : icon) {
        iconRgba.push_back(std::uint8_t(argb >> 16));
        iconRgba.push_back(std::uint8_t(argb >> 8));
        iconRgba.push_back(std::uint8_t(argb));
        iconRgba.push_back(std::uint8_t(argb >> 24));
    }
    const std::string name(title);
    pelzuny_page_create_window(name.c_str(), size.Width, size.Height, icon.empty() ? nullptr : iconRgba.data(),
        icon.empty() ? 0 : iconSize.Width, icon.empty() ? 0 : iconSize.Height);
    m_created = true;
    Layout();
}

// ---- Window placement ----

void WebBackend::ShowCentred()
{
    MoveWindow(CentredOn({m_size.Width * m_scale, m_size.Height * m_scale}, m_desk));
    pelzuny_page_show_window();
    m_shown = true;
    // The canvas keeps what was drawn on it while the window was hidden: a frame presented
    // before is on screen now.
    SayFirstFrame();
}

void WebBackend::SayFirstFrame()
{
    if (m_drawn && m_shown && !m_firstFrameSaid) {
        pelzuny_page_first_frame(m_scale);
        m_firstFrameSaid = true;
    }
}

TPoint WebBackend::WindowPosition() { return m_position; }

TPoint WebBackend::ShownAt() const { return SnapToGrid(m_position, m_grid); }

TPoint WebBackend::ClientToScreen(TPoint client) { return ClientToScreenAt(ShownAt(), client, m_scale); }

void WebBackend::MoveWindow(TPoint topLeft)
{
    m_position = KeepGripOnDesk(topLeft, WindowStrip, m_scale, m_desk, StripReach);
    PlaceWindow();
}

void WebBackend::PlaceWindow()
{
    const TPoint at = ShownAt();
    const WindowCanvas canvas = WindowCanvasOf(m_size, m_scale, m_grid, m_ratio);
    pelzuny_page_place_window(CssOf(at.X, m_grid, m_ratio), CssOf(at.Y, m_grid, m_ratio),
        CssLength(m_size.Width * m_scale, m_grid, m_ratio), CssLength(m_size.Height * m_scale, m_grid, m_ratio),
        canvas.CssWidth, canvas.CssHeight, canvas.Size.Width, canvas.Size.Height, canvas.PixelSize, m_scale);
}

void WebBackend::Minimize() { pelzuny_page_minimise(); }

TRect WebBackend::ScreenBounds() { return m_desk; }

// ---- Pixels ----

const std::uint8_t* WebBackend::Rgba(const TBitmap& picture, const TRect& area)
{
    m_rgba.resize(std::size_t(area.Width()) * std::size_t(area.Height()) * 4);
    std::uint8_t* out = m_rgba.data();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const std::uint32_t* row = picture.ScanLine(y) + area.Left;
        for (int x = 0; x < area.Width(); ++x) {
            const std::uint32_t rgb = row[x];
            *out++ = std::uint8_t(rgb >> 16);
            *out++ = std::uint8_t(rgb >> 8);
            *out++ = std::uint8_t(rgb);
            *out++ = 0xFF;
        }
    }
    return m_rgba.data();
}

void WebBackend::Present(const TBitmap& frame, std::span<const TRect> dirty)
{
    bool drawn = false;
    for (const TRect& rect : dirty) {
        const TRect part = rect.Intersect({0, 0, frame.Width(), frame.Height()});
        if (part.IsEmpty())
            continue;
        pelzuny_page_draw(part.Left, part.Top, part.Width(), part.Height(), Rgba(frame, part));
        drawn = true;
    }
    m_drawn = m_drawn || drawn;
    SayFirstFrame();
}

// ---- Tooltip and cursor ----

void WebBackend::ShowPopup(TPoint pointerOnScreen, const TBitmap& content)
{
    if (content.Empty())
        return HidePopup();
    const auto [at, size] = PlacePopup(pointerOnScreen, {content.Width(), content.Height()}, m_scale, m_desk);
    // On the grid, as the window is, so that the browser copies it pixel for pixel; a step down and
    // to the right at most, never off the desk's top-left corner.
    const TPoint shown = SnapToGrid(at, m_grid);
    const TSize padded{PadToGrid(size.Width, m_grid), PadToGrid(size.Height, m_grid)};
    pelzuny_page_show_tooltip(CssOf(shown.X, m_grid, m_ratio), CssOf(shown.Y, m_grid, m_ratio),
        CssLength(padded.Width, m_grid, m_ratio), CssLength(padded.Height, m_grid, m_ratio), padded.Width,
        padded.Height, content.Width(), content.Height(), Rgba(content, {0, 0, content.Width(), content.Height()}),
        m_scale);
}

void WebBackend::HidePopup() { pelzuny_page_hide_tooltip(); }

void WebBackend::SetCursor(TCursor cursor) { pelzuny_page_set_cursor(cursor == TCursor::crHandPoint ? 1 : 0); }

// ---- Input ----

std::optional<BackendEvent> WebBackend::WaitEvent(int timeoutMs)
{
    return WaitUntilDeadline(timeoutMs,
        {[this](bool) { return PollEvent(); }, [](int milliseconds) { pelzuny_page_wait(milliseconds); },
            [] { return Clock::now().time_since_epoch(); }});
}

std::optional<BackendEvent> WebBackend::PollEvent()
{
    std::int32_t entry[7];
    while (pelzuny_page_next_input(entry)) {
        PageInput input;
        input.Type = PageInput::Kind(entry[0]);
        input.Desk = {entry[1], entry[2]};
        input.Button = entry[3];
        input.Held = unsigned(entry[4]);
        input.Modifiers = unsigned(entry[5]);
        input.TimeMs = std::uint32_t(entry[6]);
        if (input.Type == PageInput::Kind::Layout) {
            Layout();
            HidePopup();
            continue;
        }
        if (auto event = m_input.Translate(input, ShownAt(), m_scale))
            return event;
    }
    return std::nullopt;
}

void WebBackend::SetCapture(bool on) { pelzuny_page_capture(on ? 1 : 0); }

// ---- System services ----

TPoint WebBackend::CursorPos()
{
    std::int32_t xy[2];
    pelzuny_page_pointer(xy);
    return {xy[0], xy[1]};
}

void WebBackend::Beep() { pelzuny_page_beep(); }

void WebBackend::Sleep(unsigned milliseconds)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (int left = int(milliseconds); left > 0; left = MillisecondsUntil(deadline))
        pelzuny_page_sleep(left);
}

void WebBackend::ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8)
{
    // The box takes the pointer (the page ends the window's hold), and no press before it pairs
    // with one after it.
    HidePopup();
    m_input.ForgetPresses();
    const ErrorBoxPicture pressed = ComposeErrorBox(m_font, textUtf8, true);
    const ErrorBoxPicture box = ComposeErrorBox(m_font, textUtf8, false);
    const TBitmap& picture = box.Picture;
    const TSize size{picture.Width() * m_scale, picture.Height() * m_scale};
    // Centred over the window where it is shown (over the desk before it is), its title bar and
    // all of it on the desk where the desk is large enough.
    const TPoint window = ShownAt();
    const TRect over = m_shown ? Bounds(window.X, window.Y, m_size.Width * m_scale, m_size.Height * m_scale) : m_desk;
    TPoint at = CentredOn(size, over);
    at.X = std::max(std::min(at.X, m_desk.Right - size.Width), m_desk.Left);
    at.Y = std::max(std::min(at.Y, m_desk.Bottom - size.Height), m_desk.Top + BoxTitleHeight * m_scale);
    at = SnapToGrid(at, m_grid);
    Rgba(pressed.Picture, {0, 0, picture.Width(), picture.Height()});
    m_pressedRgba.swap(m_rgba);
    const std::string title(titleUtf8);
    const TSize padded{PadToGrid(size.Width, m_grid), PadToGrid(size.Height, m_grid)};
    pelzuny_page_error_box(title.c_str(), CssOf(at.X, m_grid, m_ratio), CssOf(at.Y, m_grid, m_ratio),
        CssLength(padded.Width, m_grid, m_ratio), CssLength(padded.Height, m_grid, m_ratio), padded.Width,
        padded.Height, picture.Width(), picture.Height(), Rgba(picture, {0, 0, picture.Width(), picture.Height()}),
        m_pressedRgba.data(), box.Button.Left, box.Button.Top, box.Button.Right, box.Button.Bottom, m_scale);
}

FontEngine& WebBackend::Font(std::string_view /*family*/, int /*pixelHeight*/) { return m_font; }
