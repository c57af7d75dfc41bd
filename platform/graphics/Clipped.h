// Clipped fill and clipped copy: the two pixel loops every drawing path of the stand-in uses.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

class TBitmap;

// Both work a whole row at a time and write nothing outside the target's bounds, whatever the
// rectangles: the clip is in target pixels and is cut to the target first, so a caller may pass
// a clip larger than the target (or the target's own bounds) when it has no tighter one. Each
// returns the rectangle of target it wrote, empty when it wrote nothing.

// Fills rect of target with color, as far as it lies inside clip.
TRect FillClipped(TBitmap& target, const TRect& rect, TColor color, const TRect& clip);

// Copies sourceRect of source unscaled so that its top-left corner lands at `to` of target. Only
// pixels that lie inside sourceRect and inside source, and whose place lies inside clip, are
// written; every other pixel of target keeps its value. Source and target may be one bitmap, the
// rectangles overlapping: every pixel is read as it was before the copy.
TRect CopyClipped(TBitmap& target, TPoint to, const TBitmap& source, const TRect& sourceRect, const TRect& clip);
