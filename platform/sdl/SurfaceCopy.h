// SurfaceCopy: the control tree's pixels onto an SDL surface at the window's integer scale.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Window;

// Copies the part of picture inside rect (picture pixels) to the surface with every pixel shown as
// a scale x scale block, at scale times its place, converting 0x00RRGGBB to whatever the surface
// holds. Returns what it covered, in surface pixels: rect clipped to the picture, scaled, and
// clipped to the surface (whose right and bottom may cut a block). buffer is scratch space kept
// between calls, used only when the surface is in another format than the picture.
TRect CopyScaled(SDL_Surface* surface, const TBitmap& picture, const TRect& rect, int scale,
    std::vector<std::uint32_t>& buffer);

// Copies the whole picture to the window's surface at the scale and shows it. Does nothing when
// the window has no surface (it was never shown, or the display is gone).
void ShowWholePicture(SDL_Window* window, const TBitmap& picture, int scale, std::vector<std::uint32_t>& buffer);
