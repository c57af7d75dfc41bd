// The guard every backend puts in front of the system's icon calls.
#pragma once

#include "platform/graphics/Types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

// The icon's pixels (32-bit ARGB, row-major, top-down) as a backend hands them to the system:
// exactly width x height of them, or none at all when the size is empty or negative or there are
// fewer pixels than it needs. With none the window keeps the system's (or the executable's) icon.
inline std::span<const std::uint32_t> IconPixels(std::span<const std::uint32_t> argb, TSize size)
{
    const std::size_t needed = std::size_t(std::max(size.Width, 0)) * std::size_t(std::max(size.Height, 0));
    if (needed == 0 || argb.size() < needed)
        return {};
    return argb.first(needed);
}
