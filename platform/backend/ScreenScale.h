// How many screen pixels a window shows each of its own pixels with, on high-density screens: the
// rule every backend decides its scale by.
#pragma once

#include "platform/graphics/Types.h"

#include <functional>
#include <optional>
#include <string>

// What the scale may be decided from, each as found (nothing where it is not set; Setting in
// Settings.h reads an empty setting as not set).
struct ScaleSources {
    std::optional<std::string> Own;       // the program's own setting: PELZUNY_SCALE, the page's ?scale=
    std::optional<std::string> GdkScale;  // what desktops set for X11 programs, GDK_SCALE
    // The screen's text resolution in dots per inch: the X resource Xft.dpi on X11, the
    // monitor's DPI on Windows, 96 times the device pixel ratio on the page.
    std::optional<std::string> Dpi;
    // The program's own setting as its user writes it, the name a warning of it gives.
    std::string OwnName = "PELZUNY_SCALE";
};

// The largest scale a window is shown at.
constexpr int MaxScale = 4;

// The scale N, 1 to MaxScale: from the program's own setting, else GDK_SCALE (each a whole number
// 1 to MaxScale), else the DPI / 96 rounded to the nearest whole number (at least 1, at most
// MaxScale), else 1; then lowered until the window, N times its size, fits in the space available.
// An empty value is not set; a value that is not usable is skipped with one line to warn (naming
// it: `ignoring NAME="value": ...`) and the next source decides.
int DecideScale(const ScaleSources& sources, TSize window, TSize available,
    const std::function<void(const std::string&)>& warn);

// The point of the screen that a point of the window's client area (the window's own pixels) is
// shown at, for a window whose client area's top-left corner is at windowOnScreen.
TPoint ClientToScreenAt(TPoint windowOnScreen, TPoint client, int scale);

// A position in a window's screen pixels as the window's own pixels: divided by the scale,
// rounding down (also for the negative positions of a captured pointer left of or above it).
TPoint Unscaled(TPoint position, int scale);
