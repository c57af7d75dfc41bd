// The clipped fill and copy every drawing path goes through: what is written, and nothing else.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipped.h"

#include "tests/platform/graphics/TestPictures.h"

#include <gtest/gtest.h>

namespace {

// Runs small tables of cases through FillClipped and CopyClipped and checks both the rectangle
// returned and the whole 8 x 6 target. Pixel (x, y) of the target starts as y * 8 + x, so a pixel
// written by mistake shows as clearly as one left out. The last test makes one bitmap both source
// and target and compares it with a copy kept from before. Rectangles are half-open: Right and
// Bottom lie just outside.
constexpr TRect Anywhere{-1000, -1000, 1000, 1000};
constexpr TColor Paint = 0xABCDEF;

TEST(Clipped, FillWritesTheRectangleInsideTheClipAndTheTargetOnly)
{
    struct Case {
        const char* Name;
        TRect Rect;
        TRect Clip;
        // Serves as the expected return value and as the area checked pixel by pixel. Cutting {1,
        // 1, 7, 5} by the clip {2, 0, 4, 6} leaves {2, 1, 4, 5}; where nothing is left, {} is
        // expected.
        TRect Written;
    };
    // clang-format off
    const Case cases[] = {
        {"inside",                      {1, 1, 4, 3},     Anywhere,       {1, 1, 4, 3}},
        {"over the top-left corner",    {-2, -1, 3, 2},   Anywhere,       {0, 0, 3, 2}},
        {"over the bottom-right corner",{6, 4, 12, 9},    Anywhere,       {6, 4, 8, 6}},
        {"wholly outside",              {10, 10, 12, 12}, Anywhere,       {}},
        {"empty",                       {3, 3, 3, 5},     Anywhere,       {}},
        {"upside down",                 {4, 4, 2, 2},     Anywhere,       {}},
        {"cut by the clip",             {1, 1, 7, 5},     {2, 0, 4, 6},   {2, 1, 4, 5}},
        {"clip partly outside",         {0, 0, 8, 6},     {-5, -5, 3, 3}, {0, 0, 3, 3}},
        {"clip apart from the rect",    {0, 0, 3, 3},     {4, 4, 8, 6},   {}},
        {"empty clip",                  {0, 0, 8, 6},     {},             {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap target = Numbered(8, 6, 0);
        EXPECT_EQ(FillClipped(target, c.Rect, Paint, c.Clip), c.Written);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(target.ScanLine(y)[x], c.Written.Contains({x, y}) ? Paint : std::uint32_t(y * 8 + x))
                    << x << "," << y;
    }
}

TEST(Clipped, CopyWritesWhatLiesInsideTheSourceTheClipAndTheTarget)
{
    const TBitmap source = Numbered(5, 4, 0x100000);
    struct Case {
        const char* Name;
        // Where the top-left corner of From lands, even when that corner lies outside the source.
        TPoint To;
        TRect From;
        TRect Clip;
        TRect Written;
    };
    // clang-format off
    const Case cases[] = {
        {"whole source inside",             {1, 1},   {0, 0, 5, 4},   Anywhere,     {1, 1, 6, 5}},
        {"part of the source",              {0, 2},   {1, 1, 3, 3},   Anywhere,     {0, 2, 2, 4}},
        {"source rect past its right edge", {0, 0},   {3, 2, 7, 6},   Anywhere,     {0, 0, 2, 2}},
        {"source rect before its corner",   {0, 0},   {-2, -2, 3, 2}, Anywhere,     {2, 2, 5, 4}},
        {"over the target's top-left",      {-2, -1}, {0, 0, 5, 4},   Anywhere,     {0, 0, 3, 3}},
        {"over the target's bottom-right",  {6, 4},   {0, 0, 5, 4},   Anywhere,     {6, 4, 8, 6}},
        {"wholly outside the target",       {20, 0},  {0, 0, 5, 4},   Anywhere,     {}},
        {"source rect wholly outside",      {0, 0},   {5, 0, 9, 4},   Anywhere,     {}},
        {"empty source rect",               {1, 1},   {2, 2, 2, 4},   Anywhere,     {}},
        {"cut by the clip",                 {1, 1},   {0, 0, 5, 4},   {2, 2, 4, 8}, {2, 2, 4, 5}},
        {"clip apart from the copy",        {0, 0},   {0, 0, 2, 2},   {4, 4, 8, 6}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap target = Numbered(8, 6, 0);
        EXPECT_EQ(CopyClipped(target, c.To, source, c.From, c.Clip), c.Written);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                // Maps a target pixel back to its source pixel. With To {0, 0} and From {-2, -2,
                // 3, 2}, target (2, 2) comes from source (0, 0). Outside Written the result may
                // lie off the source, so it is used only after the Contains check.
                const int sx = x - c.To.X + c.From.Left, sy = y - c.To.Y + c.From.Top;
                const std::uint32_t want =
                    c.Written.Contains({x, y}) ? source.ScanLine(sy)[sx] : std::uint32_t(y * 8 + x);
                ASSERT_EQ(target.ScanLine(y)[x], want) << x << "," << y;
            }
    }
}

TEST(Clipped, CopyWithinOneBitmapReadsEveryPixelAsItWasInEveryDirection)
{
    // Source and target areas overlap for each of these shifts, so a fixed copying order would
    // fail for some. Going left to right with {2, 0}, x = 3 is overwritten before x = 5 has read
    // it.
    const TPoint shifts[] = {{1, 1}, {-1, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}, {3, -1}, {-3, 1}};
    for (const TPoint shift : shifts) {
        SCOPED_TRACE(::testing::Message() << shift.X << "," << shift.Y);
        const TBitmap before = Numbered(8, 6, 0);
        TBitmap bitmap = before;
        const TRect from{1, 1, 7, 5};
        const TRect written = CopyClipped(bitmap, {from.Left + shift.X, from.Top + shift.Y}, bitmap, from, Anywhere);
        // The shifted rectangle can leave the bitmap: {3, -1} moves it to {4, 0, 10, 4}, of which
        // {4, 0, 8, 4} is written.
        EXPECT_EQ(written, from.Offset(shift.X, shift.Y).Intersect({0, 0, 8, 6}));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool copied = written.Contains({x, y});
                // Reads the kept copy, since the bitmap's own source pixels may be overwritten by
                // now. For {3, -1}, pixel (4, 0) must hold what (1, 1) held, which is 9.
                const std::uint32_t want = copied ? before.ScanLine(y - shift.Y)[x - shift.X] : before.ScanLine(y)[x];
                ASSERT_EQ(bitmap.ScanLine(y)[x], want) << x << "," << y;
            }
    }
}

}  // namespace
