// The pending repaint of a window as a short list of rectangles: what merges and what stays apart.
#include "platform/controls/DirtyRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The inside of a board cell: 13 x 13 pixels on a 14-pixel grid.
TRect Cell(int column, int row) { return Bounds(column * 14 + 1, row * 14 + 1, 13, 13); }

// One rectangle that contains the point is enough, and an empty list covers nothing.
bool Covers(const std::vector<TRect>& rects, TPoint point)
{
    return std::any_of(rects.begin(), rects.end(), [&](const TRect& r) { return r.Contains(point); });
}

TEST(DirtyRegion, MergesWhatTouchesOrLiesAGridLineApartAndKeepsTheRestApart)
{
    struct Case {
        const char* Name;
        std::vector<TRect> Added;
        std::vector<TRect> Held;
    };
    // Cell(3, 3) spans 43 to 56 on both axes and Cell(4, 3) starts at x 57, so the one-pixel grid
    // line between them is bridged; three in a row end at 5 * 14 + 1 + 13 = 84. Cells meeting at a
    // corner have that gap on both axes and stay apart. A rectangle of zero width adds nothing.
    const std::vector<Case> cases = {
        {"one cell", {Cell(3, 3)}, {Cell(3, 3)}},
        {"the same cell twice, as an erase and a draw", {Cell(3, 3), Cell(3, 3)}, {Cell(3, 3)}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
        {"a row of cells across the grid lines", {Cell(3, 3), Cell(4, 3), Cell(5, 3)}, {{43, 43, 84, 56}}},
        {"a column of cells", {Cell(3, 3), Cell(3, 4)}, {{43, 43, 56, 70}}},
        {"cells meeting at a corner", {Cell(3, 3), Cell(4, 4)}, {Cell(3, 3), Cell(4, 4)}},
        {"cells far apart", {Cell(1, 1), Cell(30, 20)}, {Cell(1, 1), Cell(30, 20)}},
        {"a cell that bridges two held ones", {Cell(3, 3), Cell(5, 3), Cell(4, 3)}, {{43, 43, 84, 56}}},
        {"a cell inside a strip already held, beside a cell apart",
            {Cell(3, 3), Cell(4, 3), Cell(5, 3), Cell(9, 9), Cell(4, 3)}, {{43, 43, 84, 56}, Cell(9, 9)}},
        {"nothing", {TRect{4, 4, 4, 9}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DirtyRegion region;
        for (const TRect& rect : c.Added)
            region.Add(rect);
        std::vector<TRect> held = region.Rects();
        // The order in which the region lists its rectangles is not part of the check. Held is
        // written by top edge, then left edge, so the result is sorted the same way before the
        // comparison.
        const auto order = [](const TRect& a, const TRect& b) {
            return std::tie(a.Top, a.Left) < std::tie(b.Top, b.Left);
        };
        std::sort(held.begin(), held.end(), order);
        EXPECT_EQ(held, c.Held);
    }
}

TEST(DirtyRegion, AScatteredSoupStaysAShortListOfDisjointRectanglesCoveringEveryCell)
{
    DirtyRegion region;
    std::vector<TRect> added;
    // The remainder picks about two in five of the 836 positions: column 1, row 1 gives 20 % 5 = 0
    // and is added, while column 1, row 2 gives 33 % 5 = 3 and is skipped.
    for (int column = 1; column <= 38; ++column)
        for (int row = 1; row <= 22; ++row)
            if ((column * 7 + row * 13) % 5 < 2) {
                added.push_back(Cell(column, row));
                region.Add(added.back());
            }
    const std::vector<TRect>& held = region.Rects();
    EXPECT_LE(held.size(), DirtyRegion::MaxRects);
    // Right and Bottom are exclusive, so the last pixel of a cell is one less on both axes.
    for (const TRect& cell : added)
        for (const TPoint corner : {TPoint{cell.Left, cell.Top}, TPoint{cell.Right - 1, cell.Bottom - 1}})
            EXPECT_TRUE(Covers(held, corner)) << corner.X << "," << corner.Y;
    for (std::size_t i = 0; i < held.size(); ++i)
        for (std::size_t j = i + 1; j < held.size(); ++j)
            EXPECT_TRUE(held[i].Intersect(held[j]).IsEmpty());
    // The expected bounds come from the raw cells, without the region, so merging may neither lose
    // nor add extent at the outside.
    TRect bounds;
    for (const TRect& cell : added)
        bounds = bounds.Union(cell);
    EXPECT_EQ(region.Bounds(), bounds);
}

}  // namespace
