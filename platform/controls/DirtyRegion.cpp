// DirtyRegion: merging the rectangles of a window's pending repaint.
#include "platform/controls/DirtyRegion.h"

#include <algorithm>
#include <cstdint>

namespace {

// Every rectangle measured here is non-empty: the region holds no empty one and adds none.
std::int64_t Area(const TRect& rect) { return std::int64_t(rect.Width()) * rect.Height(); }

// What the bounding box of two disjoint rectangles covers beyond them. Written out rather than
// through Union, whose tests for empty rectangles cost as much again: a full list weighs every
// pair of its rectangles for each one added.
std::int64_t Waste(const TRect& a, const TRect& b)
{
    const std::int64_t box = std::int64_t(std::max(a.Right, b.Right) - std::min(a.Left, b.Left))
        * (std::max(a.Bottom, b.Bottom) - std::min(a.Top, b.Top));
    return box - Area(a) - Area(b);
}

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
    // A step erases and draws many cells that lie inside what is already held (the cell itself,
    // or a strip it was merged into): those change nothing, and are the common case once a busy
    // colony has filled the list.
    for (const TRect& held : m_rects) {
        if (held.Left <= rect.Left && held.Top <= rect.Top && rect.Right <= held.Right && rect.Bottom <= held.Bottom)
            return;
    }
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
