// DirtyRegion: merging the rectangles of a window's pending repaint.
#include "platform/controls/DirtyRegion.h"

#include <algorithm>
#include <cstdint>

namespace {

std::int64_t Area(const TRect& rect) { return rect.IsEmpty() ? 0 : std::int64_t(rect.Width()) * rect.Height(); }

// What the bounding box of two disjoint rectangles covers beyond them.
std::int64_t Waste(const TRect& a, const TRect& b) { return Area(a.Union(b)) - Area(a) - Area(b); }

bool Overlap(const TRect& a, const TRect& b) { return !a.Intersect(b).IsEmpty(); }

// Two rectangles are merged as they come when their bounding box adds no more than a thin seam:
// at most a quarter of the smaller one. Two cells side by side, or one below the other, merge
// across the grid line between them; two cells that meet at a corner do not.
bool CloseEnough(const TRect& a, const TRect& b) { return 4 * Waste(a, b) <= std::min(Area(a), Area(b)); }

}  // namespace

void DirtyRegion::Add(const TRect& rect)
{
    if (rect.IsEmpty())
        return;
    Insert(rect);
    while (m_rects.size() > MaxRects) {
        std::size_t best1 = 0, best2 = 1;
        std::int64_t least = Waste(m_rects[0], m_rects[1]);
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            for (std::size_t j = i + 1; j < m_rects.size(); ++j) {
                const std::int64_t waste = Waste(m_rects[i], m_rects[j]);
                if (waste < least) {
                    least = waste;
                    best1 = i;
                    best2 = j;
                }
            }
        }
        const TRect merged = m_rects[best1].Union(m_rects[best2]);
        m_rects.erase(m_rects.begin() + std::ptrdiff_t(best2));
        m_rects.erase(m_rects.begin() + std::ptrdiff_t(best1));
        Insert(merged);
    }
}

void DirtyRegion::Insert(TRect rect)
{
    // A merge grows the rectangle, which may then reach others: go round until nothing merges.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            const TRect& held = m_rects[i];
            if (Overlap(held, rect) || CloseEnough(held, rect)) {
                rect = rect.Union(held);
                m_rects.erase(m_rects.begin() + std::ptrdiff_t(i));
                merged = true;
                break;
            }
        }
    }
    m_rects.push_back(rect);
}

TRect DirtyRegion::Bounds() const
{
    TRect bounds;
    for (const TRect& rect : m_rects)
        bounds = bounds.Union(rect);
    return bounds;
}
