// WebBackend: the control tree's window, input, tooltip, pointer, sound and error box on the page.
#include "platform/web/WebBackend.h"

#include "platform/backend/DeadlineWait.h"
#include "platform/backend/Placement.h"
#include "platform/backend/ScreenScale.h"
#include "platform/backend/WindowIcon.h"
#include "platform/graphics/Exception.h"
#include "platform/web/PageCalls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

namespace {

// The error box's frame around its picture, in the box's pixels (page.css draws its border and
// bevel): a side of BoxFrameSide on the left, the right and the bottom, and above the picture its
// title bar, BoxTitleHeight with the frame, which the box keeps on the desk. The title's text is
// one line of BoxTitleLine in a font of BoxTitleFont, BoxTitleIndent in from the bar's left.
constexpr int BoxFrameSide = 3;
constexpr int BoxTitleHeight = 22;
constexpr int BoxTitleLine = 19;
constexpr int BoxTitleFont = 12;
constexpr int BoxTitleIndent = 6;

using Clock = std::chrono::steady_clock;

std::chrono::nanoseconds ClockNow() { return Clock::now().time_since_epoch(); }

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
    // How the window stood on the desk at the fitting scale: a window shown whole stays whole where
    // it fits. Zoomed, it keeps what it shows at the desk's middle.
    const TSize fitted{m_size.Width * m_fit, m_size.Height * m_fit};
    const Standing before = m_shown ? StandingOf(m_rest, fitted, m_desk, m_grid) : Standing::Partly;
    const bool zoomed = m_scale != m_fit;
    const WindowSpot middle = SpotUnder(CentredOn({0, 0}, m_desk), m_position, m_scale);
    if (m_created && ratio != m_ratio) {
        // The window keeps its place in CSS pixels: the desk's device pixels changed under it.
        const double by = ratio / m_ratio;
        m_rest = {int(std::lround(m_rest.X * by)), int(std::lround(m_rest.Y * by))};
    }
    m_ratio = ratio;
    m_grid = GridOf(ratio);
    // The window stands in the screen's safe area, as a desktop's windows stand in its work area.
    std::int32_t safe[4];
    pelzuny_page_desk_safe_area(safe);
    m_desk = {safe[0], safe[1], safe[2], safe[3]};
    if (m_created) {
        m_fit = PageScale(ScaleParameter(), m_ratio, m_size, {m_desk.Width(), m_desk.Height()},
            [this](const std::string& warning) { m_warn(warning); });
        m_rest = KeepGripOnDesk(PlaceOnChangedDesk(before, m_rest, {m_size.Width * m_fit, m_size.Height * m_fit},
                                    m_desk, m_grid),
            TopBandOf(m_size), m_fit, m_desk, TopBandReach);
        const int scale = zoomed ? std::clamp(m_scale, m_fit, LargestZoom(m_fit, m_ratio)) : m_fit;
        Zoom(scale, PlaceSpotUnder(middle, CentredOn({0, 0}, m_desk), scale));
    }
    if (m_box)
        PlaceBox();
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
    pelzuny_page_name(name.c_str(), icon.empty() ? nullptr : iconRgba.data(), icon.empty() ? 0 : iconSize.Width,
        icon.empty() ? 0 : iconSize.Height);
    m_created = true;
    Layout();
}

// ---- Window placement ----

void WebBackend::ShowCentred()
{
    MoveWindow(FirstPlace(ShownSize(), m_desk, m_grid));
    pelzuny_page_show(PageWindow, 1);
    m_shown = true;
    // The canvas keeps what was drawn on it while the window was hidden: a frame presented
    // before is on screen now.
    SayFirstFrame();
}

void WebBackend::SayFirstFrame()
{
    if (m_drawn && m_shown && !m_firstFrameSaid) {
        pelzuny_page_tell_first_frame(m_scale);
        m_firstFrameSaid = true;
    }
}

TPoint WebBackend::WindowPosition() { return m_position; }

TPoint WebBackend::ShownAt() const { return m_position; }

TSize WebBackend::ShownSize() const { return {m_size.Width * m_scale, m_size.Height * m_scale}; }

TPoint WebBackend::ClientToScreen(TPoint client) { return ClientToScreenAt(ShownAt(), client, m_scale); }

void WebBackend::MoveWindow(TPoint topLeft)
{
    // Zoomed, the program's own moves (a drag by its strip) keep the window in view as the
    // fingers' pans do: its top band may be wider than the desk, and no part of it in reach.
    if (m_scale != m_fit)
        return Zoom(m_scale, topLeft);
    m_position = KeepGripOnDesk(topLeft, TopBandOf(m_size), m_scale, m_desk, TopBandReach);
    m_rest = m_position;
    PlaceWindow();
}

void WebBackend::Zoom(int scale, TPoint topLeft)
{
    m_scale = scale;
    m_position = scale == m_fit ? m_rest : KeepZoomedInView(topLeft, ShownSize(), m_desk);
    PlaceWindow();
}

void WebBackend::PlaceWindow()
{
    PlacePicture(PageWindow, ShownAt(), m_size, m_scale);
    const WindowCanvas canvas = WindowCanvasOf(m_size, m_scale, m_grid, m_ratio);
    if (canvas.Size != m_canvas.Size || canvas.PixelSize != m_canvas.PixelSize) {
        // A canvas sized anew is cleared (also of what an earlier run of the page left on it):
        // the kept frame goes on it again at its new pixel size.
        pelzuny_page_size_canvas(PageWindowCanvas, canvas.Size.Width, canvas.Size.Height);
        if (m_drawn)
            Draw(PageWindowCanvas, m_frame, {0, 0, m_frame.Width(), m_frame.Height()}, canvas.PixelSize);
    }
    m_canvas = canvas;
    // In the window's element, whose own pixels are the window's: a canvas pixel is one of them, or
    // a device pixel of the N x N of one.
    pelzuny_page_place_pixels(PageWindowCanvas, 0, 0, canvas.Size.Width, canvas.Size.Height, 1.0 / canvas.PixelSize);
    pelzuny_page_tell_scale(m_scale);
}

void WebBackend::PlacePicture(int element, TPoint deskAt, TSize pixels, int devicePixels)
{
    const CssPlacement place = PlacementOf(deskAt, devicePixels, m_grid, m_ratio);
    pelzuny_page_place_pixels(element, place.Left, place.Top, pixels.Width, pixels.Height, place.Pixel);
}

void WebBackend::Minimize()
{
    HidePopup();
    pelzuny_page_minimise();
    m_minimised = true;
    SendDescription();
}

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

void WebBackend::Draw(int canvas, const TBitmap& picture, const TRect& area, int pixel)
{
    pelzuny_page_draw(canvas, area.Left, area.Top, area.Width(), area.Height(), Rgba(picture, area), pixel);
}

void WebBackend::Present(const TBitmap& frame, std::span<const TRect> dirty)
{
    // The frame is kept: a canvas sized anew is given it again (PlaceWindow).
    if (m_frame.Width() != frame.Width() || m_frame.Height() != frame.Height())
        m_frame = frame;
    bool drawn = false;
    for (const TRect& rect : dirty) {
        const TRect part = rect.Intersect({0, 0, frame.Width(), frame.Height()});
        if (part.IsEmpty())
            continue;
        for (int y = part.Top; y < part.Bottom; ++y)
            std::copy_n(frame.ScanLine(y) + part.Left, part.Width(), m_frame.ScanLine(y) + part.Left);
        Draw(PageWindowCanvas, m_frame, part, m_canvas.PixelSize);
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
    pelzuny_page_size_canvas(PageTooltip, padded.Width, padded.Height);
    Draw(PageTooltip, content, {0, 0, content.Width(), content.Height()}, m_scale);
    PlacePicture(PageTooltip, shown, padded, 1);
    pelzuny_page_show(PageTooltip, 1);
}

void WebBackend::HidePopup() { pelzuny_page_show(PageTooltip, 0); }

void WebBackend::SetCursor(TCursor cursor) { pelzuny_page_set_cursor(cursor == TCursor::crHandPoint ? 1 : 0); }

// ---- The access layer ----

void WebBackend::Describe(const WindowDescription& description)
{
    m_description = description;
    SendDescription();
}

void WebBackend::SendDescription()
{
    if (!m_description)
        return;
    std::string json = DescriptionJson(*m_description, m_shown && !m_minimised);
    if (json == m_described)
        return;
    m_described = std::move(json);
    pelzuny_page_describe(m_described.c_str());
}

// ---- Input ----

std::optional<BackendEvent> WebBackend::WaitEvent(int timeoutMs)
{
    return WaitUntilDeadline(timeoutMs,
        {[this](bool) { return PollEvent(); }, [](int milliseconds) { pelzuny_page_wait(milliseconds); }, ClockNow});
}

bool WebBackend::NextInput(PageInput& input)
{
    std::int32_t entry[8];
    if (!pelzuny_page_next_input(entry))
        return false;
    input.Type = PageInput::Kind(entry[0]);
    input.Desk = {entry[1], entry[2]};
    input.Button = entry[3];
    input.Held = unsigned(entry[4]);
    input.Modifiers = unsigned(entry[5]);
    input.TimeMs = std::uint32_t(entry[6]);
    input.For = PageInput::Surface(entry[7]);
    return true;
}

bool WebBackend::TakeOwnInput(const PageInput& input)
{
    switch (input.Type) {
    case PageInput::Kind::Layout:
        Layout();
        return true;
    case PageInput::Kind::Restore:
        // The page has shown the window again by itself; its parts are on screen once more.
        m_minimised = false;
        SendDescription();
        return true;
    default:
        return false;
    }
}

std::optional<BackendEvent> WebBackend::PollEvent()
{
    PageInput input;
    while (NextInput(input)) {
        if (TakeOwnInput(input)) {
            // A tooltip placed for the layout before goes.
            if (input.Type == PageInput::Kind::Layout)
                HidePopup();
            continue;
        }
        if (input.Type == PageInput::Kind::Gesture) {
            TakeGesture(input);
            continue;
        }
        // The box's input left in the queue when it went translates to nothing.
        if (auto event = m_input.Translate(input, ShownAt(), m_scale))
            return event;
    }
    return std::nullopt;
}

void WebBackend::TakeGesture(const PageInput& input)
{
    using Phase = PageInput::GesturePhase;
    if (!m_shown)
        return;
    const int largest = LargestZoom(m_fit, m_ratio);
    switch (Phase(input.Button)) {
    case Phase::Start:
        HidePopup();
        m_pinch = Pinch{m_scale, std::max(int(input.Held), 1), SpotUnder(input.Desk, m_position, m_scale)};
        return;
    case Phase::Move: {
        if (!m_pinch)
            return;
        const int scale = PinchStep(m_scale, m_pinch->StartScale, m_pinch->StartDistance, input.Held, m_fit, largest);
        return Zoom(scale, PlaceSpotUnder(m_pinch->Spot, input.Desk, scale));
    }
    case Phase::End:
        m_pinch.reset();
        return;
    case Phase::DeskTap: {
        PressRecord tap{0, input.Desk, input.TimeMs, false};
        tap.SecondOfDouble = IsSecondPress(m_lastDeskTap, tap, int(std::lround(DoubleTapReach * m_ratio)));
        m_lastDeskTap = tap;
        if (!tap.SecondOfDouble)
            return;
        // Up a step about the tapped spot; from the largest, back to the scale that fits.
        HidePopup();
        const int scale = m_scale >= largest ? m_fit : m_scale + 1;
        return Zoom(scale, PlaceSpotUnder(SpotUnder(input.Desk, m_position, m_scale), input.Desk, scale));
    }
    }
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
    // The page's timer may wake early: the deadline wait sleeps on for the rest, with nothing to look at.
    WaitUntilDeadline(int(milliseconds),
        {[](bool) { return std::optional<BackendEvent>(); }, [](int left) { pelzuny_page_sleep(left); }, ClockNow});
}

void WebBackend::ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8)
{
    // The box takes the pointer (the page ends the window's hold as it shows the box), and no press
    // before it pairs with one after it.
    HidePopup();
    m_input.ForgetPresses();
    m_box = ShownBox{std::string(titleUtf8), ComposeErrorBox(m_font, textUtf8, false),
        ComposeErrorBox(m_font, textUtf8, true)};
    ErrorBoxButtonRule rule(m_box->Raised.Button);
    PlaceBox();
    const std::string words(textUtf8);
    pelzuny_page_set_words(PageBoxMessage, words.c_str());
    pelzuny_page_show(PageBox, 1);
    while (!TakeBoxInput(rule))
        pelzuny_page_wait(-1);
    pelzuny_page_show(PageBox, 0);
    m_box.reset();
}

bool WebBackend::TakeBoxInput(ErrorBoxButtonRule& rule)
{
    PageInput input;
    while (NextInput(input)) {
        if (TakeOwnInput(input))
            continue;
        // The window's input meanwhile is dropped, as the box's own is once it has gone.
        const auto boxInput = BoxInputOf(input, m_box->At, m_scale);
        if (!boxInput)
            continue;
        if (rule.Take(*boxInput))
            return true;
        if (rule.Sunken() != m_box->ShowsSunken) {
            m_box->ShowsSunken = rule.Sunken();
            const TBitmap& face = (m_box->ShowsSunken ? m_box->Sunken : m_box->Raised).Picture;
            Draw(PageBoxCanvas, face, {0, 0, face.Width(), face.Height()}, m_scale);
        }
    }
    return false;
}

void WebBackend::PlaceBox()
{
    const TBitmap& face = (m_box->ShowsSunken ? m_box->Sunken : m_box->Raised).Picture;
    const TSize size{face.Width() * m_scale, face.Height() * m_scale};
    // Over the window where it is shown (over the desk before it is), its title bar and all of it
    // on the desk where the desk is large enough; on the grid, as the window is.
    std::optional<TRect> over;
    if (m_shown)
        over = Bounds(ShownAt().X, ShownAt().Y, ShownSize().Width, ShownSize().Height);
    const TPoint at = SnapToGrid(PlaceModalBox(size, over, m_desk, BoxTitleHeight * m_scale), m_grid);
    m_box->At = at;
    const TSize padded{PadToGrid(size.Width, m_grid), PadToGrid(size.Height, m_grid)};
    pelzuny_page_size_canvas(PageBoxCanvas, padded.Width, padded.Height);
    Draw(PageBoxCanvas, face, {0, 0, face.Width(), face.Height()}, m_scale);
    PlacePicture(PageBoxCanvas, at, padded, 1);
    // The frame, the title and the button in CSS pixels from the picture's place: a box pixel is
    // unit CSS pixels.
    const double left = CssOf(at.X, m_grid, m_ratio), top = CssOf(at.Y, m_grid, m_ratio);
    const double unit = m_scale / m_ratio;
    pelzuny_page_place(PageBoxFrame, left - BoxFrameSide * unit, top - BoxTitleHeight * unit,
        (face.Width() + 2 * BoxFrameSide) * unit, (face.Height() + BoxTitleHeight + BoxFrameSide) * unit);
    pelzuny_page_set_text(PageBoxTitle, m_box->Title.c_str(), BoxTitleFont * unit, BoxTitleLine * unit,
        BoxTitleIndent * unit);
    const TRect& button = m_box->Raised.Button;
    pelzuny_page_place(PageBoxButton, left + button.Left * unit, top + button.Top * unit, button.Width() * unit,
        button.Height() * unit);
}

FontEngine& WebBackend::Font(std::string_view /*family*/, int /*pixelHeight*/) { return m_font; }
