// Clipped fill and clipped copy, one row at a time.
#include "platform/graphics/Clipped.h"

#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

TRect BoundsOf(const TBitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

}  // namespace

TRect FillClipped(TBitmap& target, const TRect& rect, TColor color, const TRect& clip)
{
    const TRect area = rect.Intersect(clip).Intersect(BoundsOf(target));
    for (int y = area.Top; y < area.Bottom; ++y)
        std::fill_n(target.ScanLine(y) + area.Left, area.Width(), color);
    return area;
}

TRect CopyClipped(TBitmap& target, TPoint to, const TBitmap& source, const TRect& sourceRect, const TRect& clip)
{
    // Work out the part to copy in source pixels, then move it by the offset to the target.
    const int dx = to.X - sourceRect.Left;
    const int dy = to.Y - sourceRect.Top;
    const TRect from =
        sourceRect.Intersect(BoundsOf(source)).Intersect(clip.Intersect(BoundsOf(target)).Offset(-dx, -dy));
    if (from.IsEmpty())
        return {};
    // Within one bitmap, a copy downwards goes bottom row first so that no row is overwritten
    // before it is read; memmove takes care of an overlap within a row.
    const bool bottomFirst = &source == &target && dy > 0;
    const std::size_t rowBytes = std::size_t(from.Width()) * sizeof(std::uint32_t);
    for (int i = 0; i < from.Height(); ++i) {
        const int row = bottomFirst ? from.Bottom - 1 - i : from.Top + i;
        std::memmove(target.ScanLine(row + dy) + from.Left + dx, source.ScanLine(row) + from.Left, rowBytes);
    }
    return from.Offset(dx, dy);
}
