// The window in its real face (the glyph table built into the program) on the null backend:
// the labels that size themselves to their text, and the status line showing each hint whole.
#include "tests/ui/WindowFixture.h"

#include "platform/font/BitmapFont.h"

namespace {

class WindowFaceTest : public WindowTest {
protected:
    void SetUp() override
    {
        backend.Face = &face;
        WindowTest::SetUp();
    }

    // The columns of the window where the presented screen differs from before, in rows top..bottom.
    static std::pair<int, int> ChangedColumns(const TBitmap& before, const TBitmap& after, int top, int bottom)
    {
        int first = after.Width(), last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < after.Width(); ++x)
                if (before.Pixels()[y * before.Width() + x] != after.Pixels()[y * after.Width() + x]) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

    BitmapFont face;
};

TEST_F(WindowFaceTest, LabelsTakeTheSizeOfTheirTextInTheFace)
{
    // "Pokolenie: 1" in the face's widths: P 7, o 6, k 6, o 6, l 2, e 6, n 6, i 2, e 6,
    // colon 3, space 3, one 6; the line is 13 pixels.
    EXPECT_EQ(FGlowny->LPokolenie->BoundsRect(), Bounds(253, 333, 59, 13));
    // The alert: capitals and small letters as drawn, among them ę 6 and ś 5.
    EXPECT_EQ(FGlowny->LAlert->BoundsRect(), Bounds(48, 32, 208, 13));

    ShowBoard();
    for (int i = 0; i < 9; ++i)
        NextGeneration();
    ASSERT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 10");
    EXPECT_EQ(FGlowny->LPokolenie->BoundsRect(), Bounds(253, 333, 65, 13));  // one digit more
}

TEST_F(WindowFaceTest, EveryHintShowsWholeInTheStatusLine)
{
    const TRect status = FGlowny->LPanels->BoundsRect();
    ShowBoard();
    Move(30, 300);  // nothing to say here: the status line is blank
    ASSERT_EQ(Caption(FGlowny->LPanels), "");
    const TBitmap blank = backend.Screen;
    const struct {
        int x, y;
    } places[] = {
        {71 + 200, 98 + 150},
        {587 + 50, 31 + 12},
        {170 + 70, 489 + 12},
        {528 + 70, 490 + 12},
        {18 + 60, 485 + 14},
    };
    for (const auto& place : places) {
        Move(place.x, place.y);
        const std::string text = Caption(FGlowny->LPanels);
        SCOPED_TRACE(text);
        const int width = face.TextExtent(text).Width;
        EXPECT_LE(width, status.Width());
        // Ink from the first letter's stem to the last letter's: within the text's own extent
        // and within a few pixels of either end of it, so nothing of it was cut off.
        const auto [first, last] = ChangedColumns(blank, backend.Screen, status.Top, status.Bottom);
        EXPECT_GE(first, status.Left);
        EXPECT_LE(first, status.Left + 1);
        EXPECT_LT(last, status.Left + width);
        EXPECT_GE(last, status.Left + width - 3);
    }
}

}  // namespace
