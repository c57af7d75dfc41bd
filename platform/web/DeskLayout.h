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
// A canvas whose pixels are shown N device pixels each (CSS size = canvas size x N / ratio, under
// image-rendering: pixelated) is only copied pixel for pixel when its place is whole in both CSS
// and device pixels; elsewhere the browser resamples it. The places whole in both are the
// multiples of a grid step: Device device pixels, which are exactly Css CSS pixels. Even there
// Chromium resamples such a canvas when N is below the ratio (WindowCanvas says what is done then).
struct PixelGrid {
    int Device = 1;
    int Css = 1;
    friend bool operator==(const PixelGrid&, const PixelGrid&) = default;
};

// The grid of a device pixel ratio: the ratio as the fraction Device / Css in lowest terms, for
// the ratios a browser's zoom and a screen's density give (1.25 is 5/4, 1.1 is 11/10, 2/3 of
// zoom 67%), read through the float the browser reports them in. A ratio that is no such fraction
// (none of denominator 24 or less) has no common grid: then {1, 1}, and places are whole device
// pixels only.
PixelGrid GridOf(double devicePixelRatio);

// The multiple of the grid's step nearest to a device pixel position (a half step goes up).
int SnapToGrid(int device, const PixelGrid& grid);
TPoint SnapToGrid(TPoint device, const PixelGrid& grid);

// The least multiple of the grid's step at or above a length of device pixels: a canvas is given
// this size, its picture drawn at the scale at the top left and the rest left transparent, so that
// it is shown one canvas pixel a device pixel at a whole size in both kinds of pixels. (A small
// canvas stretched to a CSS size that is not whole loses a row or a column of device pixels in
// Chromium, which paints it by another path; one of the device size at a CSS size that is not
// whole is resampled at ratios 2 and 3.)
int PadToGrid(int device, const PixelGrid& grid);

// A device pixel position in CSS pixels: exact on the grid, otherwise divided by the ratio.
double CssOf(int device, const PixelGrid& grid, double devicePixelRatio);

// A length of device pixels (a canvas shown N device pixels a pixel) as the CSS length to give it:
// the exact one, rounded down to the 1/64 CSS pixel Chromium keeps lengths in. Rounded up instead,
// the browser stretches the picture by a hair and shows one of every N rows or columns of device
// pixels from the next picture pixel's; rounded down, every device pixel shows its own.
double CssLength(int device, const PixelGrid& grid, double devicePixelRatio);

// The canvas the window's picture (window pixels) is shown on at the scale N.
// - N at least the ratio: a canvas of the picture's own size, stretched N / ratio times by the
//   browser (CSS size CssLength of N x its size), which Chromium copies exactly and which costs
//   least: a step draws only its dirty pixels, once.
// - N below the ratio (?scale=, or a desk too small): Chromium resamples that canvas. The canvas is
//   then of device pixels padded to the grid (PadToGrid), shown one canvas pixel a device pixel at
//   a whole CSS size, and the picture is drawn on it N x N canvas pixels a pixel from its top-left
//   corner, the padding left transparent. (Always so would cost a step at ratio 3 about three
//   times the page's processor time: the browser's stretching is cheaper than a canvas's.)
struct WindowCanvas {
    TSize Size;           // canvas pixels
    int PixelSize = 1;    // canvas pixels a window pixel takes each way: 1 or N
    double CssWidth = 0;  // the canvas's CSS size
    double CssHeight = 0;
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

// The window's top-left corner (desk pixels) moved as little as needed to keep its grip (the part
// of the window a press drags it by, window pixels) within reach on the desk at the scale: the
// grip's full height on the desk, and of its width at least reach window pixels (all of it when
// it is narrower). On a desk too small for that the grip's top-left corner wins. A window may so
// go partly off the desk, as on a screen, but never so far that it cannot be dragged back.
TPoint KeepGripOnDesk(TPoint topLeft, const TRect& grip, int scale, const TRect& desk, int reach);
