// How many screen pixels the window shows each of its own pixels with, on high-density screens.
#pragma once

#include "platform/graphics/Types.h"

#include <functional>
#include <optional>
#include <string>

// What the scale may be decided from, each as found (nothing where it is not set).
struct ScaleSources {
    std::optional<std::string> PelzunyScale;  // the program's own setting, PELZUNY_SCALE
    std::optional<std::string> GdkScale;      // what desktops set for X11 programs, GDK_SCALE
    std::optional<std::string> XftDpi;        // the X resource Xft.dpi
};

constexpr int MaxScale = 4;

// The scale N, 1 to 4: from PELZUNY_SCALE, else GDK_SCALE (each a whole number 1 to 4), else
// Xft.dpi / 96 rounded to the nearest whole number (at least 1, at most 4), else 1; then lowered
// until the window, N times its size, fits in the space available. A value that is not usable is
// skipped with one line to warn (naming it) and the next source decides.
int DecideScale(const ScaleSources& sources, TSize window, TSize available,
    const std::function<void(const std::string&)>& warn);

// The value of Xft.dpi in an X resource database string (lines "name:\tvalue"), if it is there.
std::optional<std::string> XftDpiOf(const std::string& resources);

// A position in a scaled window's pixels as the control tree's pixels: divided by the scale,
// rounding down (also for the negative positions of a captured pointer left of or above it).
inline TPoint Unscaled(TPoint position, int scale)
{
    const auto down = [scale](int value) { return value >= 0 ? value / scale : -((-value + scale - 1) / scale); };
    return {down(position.X), down(position.Y)};
}
