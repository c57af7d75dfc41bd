// Deciding double-clicks from when and where the presses were made, not from when they are read.
#pragma once

#include "platform/graphics/Types.h"

#include <cstdint>
#include <optional>

// One press of a mouse button, as the system stamped it (the X server, say).
struct PressRecord {
    unsigned Button = 0;
    TPoint Screen;
    std::uint32_t TimeMs = 0;  // the system's clock, which may wrap (the X server's does every 49.7 days)
    bool SecondOfDouble = false;
};

// The rule, as on Windows: a press is the second of a double-click when the one before it was of
// the same button, made at most 500 ms earlier, within 2 pixels either way (a 4 x 4 square around
// the first), and was not itself the second of a double-click (a third quick press starts over).
// The program may read the presses long after they were made (after the board alert's pause,
// say): that changes nothing. A finger's taps, which land farther apart than a mouse's presses,
// are paired by the same rule with a larger distance (the page's double-tap on its desk).
constexpr int DoubleClickDistance = 2;
inline bool IsSecondPress(const std::optional<PressRecord>& previous, const PressRecord& press,
    int distance = DoubleClickDistance)
{
    constexpr std::uint32_t TimeLimitMs = 500;
    if (!previous || previous->SecondOfDouble || previous->Button != press.Button)
        return false;
    const std::uint32_t elapsed = press.TimeMs - previous->TimeMs;  // modular: right across a wrap
    const int dx = press.Screen.X - previous->Screen.X, dy = press.Screen.Y - previous->Screen.Y;
    return elapsed <= TimeLimitMs && dx >= -distance && dx <= distance && dy >= -distance && dy <= distance;
}
