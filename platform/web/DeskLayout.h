// Where the page puts the window on the desk: the scale, the pixel grid that keeps it exact, its top band kept in
// reach.
#pragma once

#include "platform/graphics/Types.h"

#include <functional>
#include <optional>
#include <string>

// The desk is the screen of this platform: its coordinates are device pixels, origin at the
// desk's top-left corner, as a real screen of the browser's density would have them. The page
// places its elements in CSS pixels, devicePixelRatio device pixels each.
//
// How Chromium shows a canvas under image-rendering: pixelated, as measured at ratios from 0.9 to
// 3.5 (tests/web/ratio.test.mjs holds it): placed by its CSS left, top, width and height, it keeps
// the place and the size to 1/64 of a CSS pixel and draws the canvas from a whole CSS pixel (50.5
// CSS pixels at ratio 2 draw from device pixel 102, not 101), so a canvas is copied pixel for pixel
// only where its place is whole in both kinds of pixels, and at a ratio without a small common grid
// (1.925 is 77/40) almost nowhere. Placed by a CSS transform, whose numbers it keeps as floats, a
// canvas is copied exactly at every whole device pixel of every ratio, its pixels any whole number
// of device pixels each: so the page places every picture (CssPlacement).
//
// The grid is where CSS and device pixels meet: multiples of Device device pixels, which are
// exactly Css CSS pixels. The window is first shown on it, and the tooltip and the error box stand
// on it, where the ratio has one: their places are then whole CSS pixels too, as the box's frame
// (placed in CSS pixels) and a screenshot's clip take them.
struct PixelGrid {
    int Device = 1;
    int Css = 1;
    friend bool operator==(const PixelGrid&, const PixelGrid&) = default;
};

// The grid of a device pixel ratio: the ratio as the fraction Device / Css in lowest terms, for
// the ratios a browser's zoom and a screen's density give (1.25 is 5/4, 1.1 is 11/10, 2/3 of
// zoom 67%), read through the float the browser reports them in. A ratio that is no such fraction
// (none of denominator 24 or less: 1.925 is 77/40) has no common grid: then {1, 1}, and places are
// whole device pixels only.
PixelGrid GridOf(double devicePixelRatio);

// The multiple of the grid's step nearest to a device pixel position (a half step goes up).
int SnapToGrid(int device, const PixelGrid& grid);
TPoint SnapToGrid(TPoint device, const PixelGrid& grid);

// The least multiple of the grid's step at or above a length of device pixels: a canvas of device
// pixels is given this size, its picture drawn at the scale at the top left and the rest left
// transparent, so that it ends on the grid as it starts there.
int PadToGrid(int device, const PixelGrid& grid);

// A device pixel position in CSS pixels: whole CSS pixels exactly on the grid of the ratio (grid
// is GridOf(devicePixelRatio), or {1, 1} where it has none), otherwise divided by the ratio.
double CssOf(int device, const PixelGrid& grid, double devicePixelRatio);

// An element that shows a picture, as the page places it (pelzuny_page_place_pixels): its
// top-left corner in CSS pixels, and the CSS size of each of its own pixels, which are devicePixels
// device pixels each way. The browser multiplies both by the ratio it reported: the corner lands on
// the device pixel asked for and each pixel spans whole device pixels, to within a float's rounding.
struct CssPlacement {
    double Left = 0;
    double Top = 0;
    double Pixel = 1;
    friend bool operator==(const CssPlacement&, const CssPlacement&) = default;
};
CssPlacement PlacementOf(TPoint device, int devicePixels, const PixelGrid& grid, double devicePixelRatio);

// Where the window is first shown: centred on the desk (device pixels, a pixel left over to the
// right and the bottom), then on the grid's nearest step, where the ratio has a grid.
TPoint FirstPlace(TSize shown, const TRect& desk, const PixelGrid& grid);

// The canvas the window's picture (window pixels) is drawn on at the scale N.
// - N at least the ratio: a canvas of the picture's own size, each canvas pixel shown N x N device
//   pixels, which costs least: a step draws only its dirty pixels, once.
// - N below the ratio (?scale=, or a desk too small): a canvas of device pixels padded to the grid
//   (PadToGrid), each shown one device pixel, the picture drawn on it N x N canvas pixels a pixel
//   from its top-left corner, the padding left transparent. (Always so would cost a step at ratio 3
//   about three times the page's processor time.)
struct WindowCanvas {
    TSize Size;         // canvas pixels
    int PixelSize = 1;  // canvas pixels a window pixel takes each way: 1 or N
    friend bool operator==(const WindowCanvas&, const WindowCanvas&) = default;
};
WindowCanvas WindowCanvasOf(TSize picture, int scale, const PixelGrid& grid, double devicePixelRatio);

// The scale N of the window on the page: DecideScale (platform/backend/ScreenScale.h) with the
// page's ?scale= as the program's own setting and 96 x devicePixelRatio as the density, lowered
// until the window fits on the desk (device pixels). A ?scale= that is not a whole number from 1
// to 4 is warned of and skipped.
int PageScale(const std::optional<std::string>& scaleParameter, double devicePixelRatio, TSize window, TSize desk,
    const std::function<void(const std::string&)>& warn);

// The part of any window that a press most likely drags it by, in the window's pixels, as a
// window manager that knows nothing of its client keeps it reachable: the window's top band, the
// height of a title bar (TopBandHeight, or all of a window lower than that), across the middle
// half of its width. A title bar keeps its buttons and its icon at its ends and its title, where
// a press drags, in the middle; 20 pixels is a classic title bar's height at 96 dpi with its frame.
constexpr int TopBandHeight = 20;
// Of the band's width, this many window pixels at least stay on the desk: room to aim a press at,
// as wide as a large pointer or an icon, and a finger's width at the scales of touch screens.
constexpr int TopBandReach = 32;
TRect TopBandOf(TSize window);

// How the window stood on the desk before the desk changed under it (the browser's window
// resized, a phone or a tablet turned, the browser zoomed): centred where it was first shown
// (FirstPlace), else whole on the desk, else partly off it, as a user may leave it.
enum class Standing { Centred, Whole, Partly };
Standing StandingOf(TPoint topLeft, TSize shown, const TRect& desk, const PixelGrid& grid);

// The window's top-left corner on the desk that changed (shown: its size in desk pixels now, at
// its scale now), from where it stood before (topLeft, in the new desk's pixels):
// - centred: centred again, where it fits each way;
// - centred or whole: as little moved as keeps it whole, each way it fits;
// - each way it does not fit, a window that was whole has its left or top edge at the desk's
//   (its top band in reach, the most of it shown from its top-left corner);
// - partly off: where it was. KeepGripOnDesk then keeps its top band in reach in every case.
TPoint PlaceOnChangedDesk(Standing before, TPoint topLeft, TSize shown, const TRect& desk, const PixelGrid& grid);

// The window's top-left corner (desk pixels) moved as little as needed to keep its grip (the part
// of the window a press drags it by, window pixels) within reach on the desk at the scale: the
// grip's full height on the desk, and of its width at least reach window pixels (all of it when
// it is narrower). On a desk too small for that the grip's top-left corner wins. A window may so
// go partly off the desk, as on a screen, but never so far that it cannot be dragged back.
TPoint KeepGripOnDesk(TPoint topLeft, const TRect& grip, int scale, const TRect& desk, int reach);

// ---- Zoom and pan on a touch screen ----
//
// Two fingers zoom the window in whole steps of its scale N, from the scale that fits the desk
// (PageScale) up to the largest of LargestZoom, and pan a window larger than the desk; a double-tap
// on the desk steps the zoom. At every step each window pixel stays exactly N x N device pixels:
// the window is placed as at any scale, at a whole device pixel.

// The smallest thing a classic window asks a pointer to hit, in its own pixels (a check box, a
// board's cell), and the size a finger hits reliably, in CSS pixels: the largest zoom step is the
// first that makes the one at least the other.
constexpr int SmallTarget = 14;
constexpr int FingerTarget = 24;
// The largest zoom step at a device pixel ratio, never below the scale that fits: 6 at ratio 3,
// 4 at ratio 2, 2 at ratio 1.
int LargestZoom(int fitScale, double devicePixelRatio);

// The zoom step a pinch has reached. It started at startScale with the fingers startDistance
// apart (any unit) and they are distance apart now, which asks for startScale x distance /
// startDistance: the step moves up once that reaches the next one and down once it falls to the
// one below (a step's width of play between them, so that fingers held still do not flicker the
// window between two), within [fit, largest].
int PinchStep(int current, int startScale, double startDistance, double distance, int fit, int largest);

// A point of the window in its own pixels, fractional: the spot under the fingers a pinch keeps.
struct WindowSpot {
    double X = 0;
    double Y = 0;
    friend bool operator==(const WindowSpot&, const WindowSpot&) = default;
};
// The window's spot shown at the middle of a desk pixel, for a window at topLeft and the scale.
WindowSpot SpotUnder(TPoint deskPixel, TPoint topLeft, int scale);
// The window's top-left corner that shows the spot at the middle of the desk pixel at the scale,
// as nearly as whole device pixels allow (within half a device pixel).
TPoint PlaceSpotUnder(const WindowSpot& spot, TPoint deskPixel, int scale);

// A zoomed window's top-left corner moved as little as keeps it in view: each way the window
// (shown: its size in desk pixels) is longer than the desk it covers the desk, its edges never
// inside it, and each way it fits it stands whole on it. A pan so never takes it out of reach.
TPoint KeepZoomedInView(TPoint topLeft, TSize shown, const TRect& desk);

// How far apart the two taps of a double-tap on the desk may land, in CSS pixels, either way: a
// finger's taps land a few CSS pixels apart, where a mouse's double-click allows two pixels. They
// pair by the double-click's rule otherwise (IsSecondPress with this reach in device pixels).
constexpr int DoubleTapReach = 16;
