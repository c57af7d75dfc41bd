// DirtyRegion: the parts of a window waiting to be composed and shown, as a short list of rectangles.
#pragma once

#include "platform/graphics/Types.h"

#include <cstddef>
#include <utility>
#include <vector>

// A set of pixels kept as at most MaxRects rectangles that do not overlap one another. A
// rectangle added next to one already held (or over it) is merged with it when their bounding
// box wastes little: the cells of a row of the board, a pixel of grid line apart, become one
// strip, while changes far apart stay apart and are shown without what lies between them. Once
// there would be more than MaxRects, the two whose bounding box wastes least are merged, so the
// list stays short whatever is added; the area covered only ever grows by such merges.
class DirtyRegion {
public:
    static constexpr std::size_t MaxRects = 16;

    void Add(const TRect& rect);
    void Clear() { m_rects.clear(); }
    // Hands over the rectangles and leaves the region empty.
    std::vector<TRect> Take() { return std::exchange(m_rects, {}); }
    bool Empty() const { return m_rects.empty(); }
    const std::vector<TRect>& Rects() const { return m_rects; }
    // The bounding box of every rectangle; empty when there are none.
    TRect Bounds() const;

private:
    // Puts rect in, merged with whatever it overlaps or lies close enough to.
    void Insert(TRect rect);

    std::vector<TRect> m_rects;
};
