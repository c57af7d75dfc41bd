// DeskLayout: the window's scale, grid and reachable place on the page's desk.
#include "platform/web/DeskLayout.h"

#include "platform/backend/Placement.h"
#include "platform/backend/ScreenScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

PixelGrid GridOf(double devicePixelRatio)
{
    constexpr int LargestDenominator = 24;
    // The browser reports the ratio as a float widened to a double: 1.1 comes as 1.10000002384.
    constexpr double Tolerance = 1e-5;
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0)
        return {};
    for (int css = 1; css <= LargestDenominator; ++css) {
        const double device = devicePixelRatio * css;
        const double whole = std::round(device);
        if (whole >= 1 && std::abs(device - whole) <= Tolerance * css)
            return {int(whole), css};  // the first denominator that fits gives the lowest terms
    }
    return {};
}

int SnapToGrid(int device, const PixelGrid& grid)
{
    const int step = std::max(grid.Device, 1);
    return int(std::floor(double(device) / step + 0.5)) * step;
}

TPoint SnapToGrid(TPoint device, const PixelGrid& grid)
{
    return {SnapToGrid(device.X, grid), SnapToGrid(device.Y, grid)};
}

int PadToGrid(int device, const PixelGrid& grid)
{
    const int step = std::max(grid.Device, 1);
    return (device + step - 1) / step * step;
}

double CssOf(int device, const PixelGrid& grid, double devicePixelRatio)
{
    // The grid is the ratio's own only when it is its fraction: {1, 1} is also the fallback of a
    // ratio without a grid, where a device pixel is not a CSS pixel.
    constexpr double Tolerance = 1e-5;
    const bool ratiosGrid =
        grid.Device > 0 && grid.Css > 0 && std::abs(grid.Device - devicePixelRatio * grid.Css) <= Tolerance * grid.Css;
    if (ratiosGrid && device % grid.Device == 0)
        return double(device / grid.Device) * grid.Css;
    return device / devicePixelRatio;
}

CssPlacement PlacementOf(TPoint device, int devicePixels, const PixelGrid& grid, double devicePixelRatio)
{
    return {CssOf(device.X, grid, devicePixelRatio), CssOf(device.Y, grid, devicePixelRatio),
        devicePixels / devicePixelRatio};
}

TPoint FirstPlace(TSize shown, const TRect& desk, const PixelGrid& grid)
{
    return SnapToGrid(CentredOn(shown, desk), grid);
}

Standing StandingOf(TPoint topLeft, TSize shown, const TRect& desk, const PixelGrid& grid)
{
    if (topLeft == FirstPlace(shown, desk, grid))
        return Standing::Centred;
    const bool whole = topLeft.X >= desk.Left && topLeft.Y >= desk.Top && topLeft.X + shown.Width <= desk.Right
        && topLeft.Y + shown.Height <= desk.Bottom;
    return whole ? Standing::Whole : Standing::Partly;
}

namespace {

// One axis of PlaceOnChangedDesk: the window's start, its length and the desk's span.
int PlaceAgainAlong(Standing before, int start, int length, int deskStart, int deskEnd, int centred)
{
    if (before == Standing::Partly)
        return start;
    if (length > deskEnd - deskStart)
        return deskStart;
    if (before == Standing::Centred)
        return centred;
    return std::clamp(start, deskStart, deskEnd - length);
}

}  // namespace

TPoint PlaceOnChangedDesk(Standing before, TPoint topLeft, TSize shown, const TRect& desk, const PixelGrid& grid)
{
    const TPoint centred = FirstPlace(shown, desk, grid);
    return {PlaceAgainAlong(before, topLeft.X, shown.Width, desk.Left, desk.Right, centred.X),
        PlaceAgainAlong(before, topLeft.Y, shown.Height, desk.Top, desk.Bottom, centred.Y)};
}

WindowCanvas WindowCanvasOf(TSize picture, int scale, const PixelGrid& grid, double devicePixelRatio)
{
    // The ratio comes as a float widened to a double (GridOf): scale 2 at a ratio of 2.0000001 is
    // not below it.
    constexpr double Tolerance = 1e-5;
    if (!(scale < devicePixelRatio - Tolerance))
        return {picture, 1};
    return {{PadToGrid(picture.Width * scale, grid), PadToGrid(picture.Height * scale, grid)}, scale};
}

int PageScale(const std::optional<std::string>& scaleParameter, double devicePixelRatio, TSize window, TSize desk,
    const std::function<void(const std::string&)>& warn)
{
    std::optional<std::string> dpi;
    if (std::isfinite(devicePixelRatio) && devicePixelRatio > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", 96.0 * devicePixelRatio);
        dpi = text;
    }
    // The page's own parameter speaks for the program's setting, and is warned of by its own name.
    return DecideScale({scaleParameter, std::nullopt, dpi, "?scale"}, window, desk, warn);
}

TRect TopBandOf(TSize window)
{
    const int side = window.Width / 4;
    return {side, 0, window.Width - side, std::min(TopBandHeight, window.Height)};
}

TPoint KeepGripOnDesk(TPoint topLeft, const TRect& grip, int scale, const TRect& desk, int reach)
{
    const int needed = std::min(reach, grip.Width()) * scale;
    TPoint at = topLeft;
    // Horizontally: the grip's right end at least `needed` past the desk's left edge, its left end
    // at least `needed` before the right edge; the left edge wins on a desk too narrow for both.
    const int rightLimit = desk.Right - needed - grip.Left * scale;
    const int leftLimit = desk.Left + needed - grip.Right * scale;
    at.X = std::max(std::min(at.X, rightLimit), leftLimit);
    // Vertically: all of the grip on the desk, its top on a desk too low for it.
    const int bottomLimit = desk.Bottom - grip.Bottom * scale;
    const int topLimit = desk.Top - grip.Top * scale;
    at.Y = std::max(std::min(at.Y, bottomLimit), topLimit);
    return at;
}

int LargestZoom(int fitScale, double devicePixelRatio)
{
    // The ratio comes as a float widened to a double: 24 x 1.75 / 14 is 3, not a hair above it.
    constexpr double Tolerance = 1e-5;
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0)
        return fitScale;
    const int reaching = int(std::ceil(FingerTarget * devicePixelRatio / SmallTarget - Tolerance));
    return std::max(fitScale, reaching);
}

int PinchStep(int current, int startScale, double startDistance, double distance, int fit, int largest)
{
    int step = std::clamp(current, fit, std::max(fit, largest));
    if (!(startDistance > 0) || !(distance > 0))
        return step;
    const double asked = startScale * distance / startDistance;
    while (step < largest && asked >= step + 1)
        ++step;
    while (step > fit && asked <= step - 1)
        --step;
    return step;
}

WindowSpot SpotUnder(TPoint deskPixel, TPoint topLeft, int scale)
{
    const double n = std::max(scale, 1);
    return {(deskPixel.X + 0.5 - topLeft.X) / n, (deskPixel.Y + 0.5 - topLeft.Y) / n};
}

TPoint PlaceSpotUnder(const WindowSpot& spot, TPoint deskPixel, int scale)
{
    const double n = std::max(scale, 1);
    return {int(std::lround(deskPixel.X + 0.5 - spot.X * n)), int(std::lround(deskPixel.Y + 0.5 - spot.Y * n))};
}

namespace {

// One axis of KeepZoomedInView: between the window's near edge at the desk's and its far edge at
// the desk's, whichever way round they come.
int KeepInViewAlong(int start, int length, int deskStart, int deskEnd)
{
    const int farEdgeAtDesks = deskEnd - length;
    return std::clamp(start, std::min(deskStart, farEdgeAtDesks), std::max(deskStart, farEdgeAtDesks));
}

}  // namespace

TPoint KeepZoomedInView(TPoint topLeft, TSize shown, const TRect& desk)
{
    return {KeepInViewAlong(topLeft.X, shown.Width, desk.Left, desk.Right),
        KeepInViewAlong(topLeft.Y, shown.Height, desk.Top, desk.Bottom)};
}
