// Drawing on bitmaps through their canvas, sizing them, and pictures' independent copies.
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Draws on small numbered bitmaps and compares the pixels with values worked out separately or
// with a copy kept from before. The canvas tests cover clipping and overlapping copies, the bitmap
// tests resizing and copies that share pixels, and the picture tests ownership of the bitmap and
// the reporting of changes. Rectangles include their left and top edges and exclude their right
// and bottom ones throughout.
TEST(Canvas, CopyRectReplacesExactlyTheOverlapOfBothRectanglesClippedToBothBitmaps)
{
    const TBitmap source = Numbered(13, 13, 0x100000);
    struct Case {
        TRect dest;
        TRect from;
    };
    const Case cases[] = {
        {{19, 19, 32, 32}, {0, 0, 13, 13}},      // a whole cell
        {{537, 313, 550, 326}, {0, 0, 13, 13}},  // the last cell
        {{-5, -7, 8, 6}, {0, 0, 13, 13}},        // over the top-left corner
        {{570, 350, 583, 363}, {0, 0, 13, 13}},  // over the bottom-right corner
        {{100, 100, 110, 110}, {5, 5, 15, 15}},  // partly outside the source
        {{600, 10, 613, 23}, {0, 0, 13, 13}},    // wholly outside
        {{200, 200, 220, 230}, {0, 0, 13, 13}},  // a larger destination: the source's size, unscaled
        {{300, 300, 305, 308}, {2, 2, 13, 13}},  // a smaller destination: its size, unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dest.Left << "," << c.dest.Top);
        // A fresh target for each case. Its pixel (x, y) holds y * 578 + x, so a pixel that should
        // have been left alone can be checked from its position.
        TBitmap target = Numbered(578, 354, 0);
        target.Canvas()->CopyRect(c.dest, *source.Canvas(), c.from);
        for (int y = 0; y < 354; ++y)
            for (int x = 0; x < 578; ++x) {
                // The source pixel that would land on (x, y) without scaling. In the case partly
                // outside the source, x = 107 gives 107 - 100 + 5 = 12, the last source column,
                // and x = 108 gives 13, which is not copied.
                const int sx = x - c.dest.Left + c.from.Left;
                const int sy = y - c.dest.Top + c.from.Top;
                // The source rectangle may reach past the 13 x 13 bitmap, hence the two extra
                // upper bounds; no case starts it below 0. This must hold before the source is
                // read on the next line.
                const bool copied = c.dest.Contains({x, y}) && c.from.Contains({sx, sy}) && sx < 13 && sy < 13;
                const TColor want = copied ? source.ScanLine(sy)[sx] : std::uint32_t(y * 578 + x);
                ASSERT_EQ(target.ScanLine(y)[x], want) << x << "," << y;
            }
    }
}

TEST(Canvas, CopyRectWithinOneBitmapReadsThePixelsAsTheyWere)
{
    TBitmap bitmap = Numbered(8, 8, 0);
    const TBitmap before = bitmap;
    // The rectangles overlap, shifted one pixel right and down. A plain copy from the top-left
    // corner onwards would read pixels it had just written and spread the first row and column
    // along the diagonals.
    bitmap.Canvas()->CopyRect({1, 1, 8, 8}, *bitmap.Canvas(), {0, 0, 7, 7});
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            EXPECT_EQ(bitmap.ScanLine(y)[x], before.ScanLine(y - 1)[x - 1]);
}

TEST(Bitmap, WidthThenHeightKeepsWhatStaysAndWhitensTheRest)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    // The width has to be remembered while the height is still 0 and there are no pixels to hold
    // it.
    bitmap.SetWidth(578);
    bitmap.SetHeight(354);
    EXPECT_EQ(bitmap, TBitmap(578, 354, clWhite));

    bitmap.Canvas()->FillRect({0, 0, 4, 4}, clBlack);
    // Pixels stay at their x and y although the row length changes: (0, 1) moves from index 578 to
    // index 6. Columns 0 to 3 remain black and 4 and 5 white.
    bitmap.SetSize(6, 2);
    const TColor black = clBlack, white = clWhite;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(bitmap.Canvas()->Pixel(x, y), x < 4 ? black : white);
    // Reading outside the bitmap gives clInvalid rather than a neighbouring row's pixel.
    EXPECT_EQ(bitmap.Canvas()->Pixel(6, 0), clInvalid);
    EXPECT_EQ(bitmap.Canvas()->Pixel(-1, 0), clInvalid);
}

TEST(Picture, HoldsAnIndependentCopyAndKeepsItsBitmap)
{
    TBitmap source = Numbered(20, 10, 0);
    TPicture picture;
    // This pointer stays good across Assign, which changes the bitmap's contents and not the
    // object.
    TBitmap* shown = picture.Bitmap();
    picture.Assign(source);
    EXPECT_EQ(picture.Bitmap(), shown);
    EXPECT_EQ(*shown, source);

    shown->Canvas()->FillRect({0, 0, 5, 5}, clRed);
    EXPECT_EQ(source, Numbered(20, 10, 0));
    source.Canvas()->FillRect({5, 5, 10, 10}, clYellow);
    // (6, 6) lies in the yellow square but outside the red one, so it would turn yellow if the two
    // still shared pixels.
    EXPECT_EQ(shown->Canvas()->Pixel(6, 6), Numbered(20, 10, 0).Canvas()->Pixel(6, 6));

    picture.Clear();
    EXPECT_TRUE(picture.Empty());
}

// Copies share their pixels until one side writes; each kind of write must leave the other side
// as it was, whichever side writes.
TEST(Bitmap, ACopyAndItsSourceNeverSeeEachOthersWrites)
{
    const TBitmap sprite = Numbered(4, 4, 0x300000);
    const Bytes dib = EncodeDib(Numbered(5, 3, 0x400000));
    struct Case {
        const char* Name;
        std::function<void(TBitmap&)> Write;
    };
    // Pixels and ScanLine are written through what they return, so the bitmap must have pixels of
    // its own by the time they return it. The copy within itself reads and writes one bitmap,
    // which must part from its sharers without losing what is still to be read.
    const Case cases[] = {
        {"FillRect",
            [](TBitmap& b) {
                b.Canvas()->FillRect({1, 1, 3, 3}, clRed);
            }},
        {"SetPixel", [](TBitmap& b) { b.Canvas()->SetPixel(2, 2, clRed); }},
        {"CopyRect",
            [&](TBitmap& b) {
                b.Canvas()->CopyRect({0, 0, 4, 4}, *sprite.Canvas(), {0, 0, 4, 4});
            }},
        {"CopyRect within itself",
            [](TBitmap& b) {
                b.Canvas()->CopyRect({1, 1, 8, 6}, *b.Canvas(), {0, 0, 7, 5});
            }},
        {"Draw", [&](TBitmap& b) { b.Canvas()->Draw(1, 1, sprite); }},
        {"Draw of a whole picture", [](TBitmap& b) { b.Canvas()->Draw(0, 0, Numbered(8, 6, 0x500000)); }},
        {"SetSize", [](TBitmap& b) { b.SetSize(3, 9); }},
        {"LoadFromDib", [&](TBitmap& b) { b.LoadFromDib(dib); }},
        {"Pixels", [](TBitmap& b) { b.Pixels()[5] = clRed; }},
        {"ScanLine", [](TBitmap& b) { b.ScanLine(3)[1] = clRed; }},
    };
    // Built by a separate call and not copied from source, so a write that leaks through shared
    // pixels cannot change the expected values as well.
    const TBitmap original = Numbered(8, 6, 0x100000);
    for (const Case& c : cases) {
        for (const bool writeCopy : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.Name << (writeCopy ? " on the copy" : " on the source"));
            TBitmap source = Numbered(8, 6, 0x100000);
            TBitmap copy = source;
            // A third holder of the same pixels, made by assignment instead of construction. It
            // must keep them whichever of the other two is written.
            TBitmap assigned;
            assigned = source;
            TBitmap& written = writeCopy ? copy : source;
            c.Write(written);
            EXPECT_NE(written, original) << "the write changed nothing: the case shows nothing";
            EXPECT_EQ(writeCopy ? source : copy, original);
            EXPECT_EQ(assigned, original);
        }
    }
}

// A bitmap drawn whole from a JPEG, and an image's picture assigned from one, may hold the decoded
// pixels themselves; neither writing them nor the image's next load may reach the other.
TEST(Picture, CopiesOfADecodedJpegStayIndependentOfIt)
{
    const TBitmap pixels = Numbered(16, 8, 0x200000);
    TMemoryStream stream(EncodeJpeg(pixels));
    TJPEGImage image;
    image.LoadFromStream(stream);
    // The expected pixels come from the decoder and not from the bitmap encoded above, because
    // JPEG is lossy.
    const TBitmap decoded = image.Decoded();

    // The same size as the image, so that drawing at (0, 0) covers it whole.
    TBitmap drawn(16, 8);
    drawn.Canvas()->Draw(0, 0, image);
    EXPECT_EQ(drawn, decoded);
    TPicture picture;
    picture.Assign(image);
    EXPECT_EQ(*picture.Bitmap(), decoded);

    drawn.Canvas()->FillRect({0, 0, 16, 8}, clRed);
    // Only the left half is filled: (12, 4) must still show the decoded pixel while (4, 4) turns
    // yellow.
    picture.Bitmap()->Canvas()->FillRect({0, 0, 8, 8}, clYellow);
    EXPECT_EQ(image.Decoded(), decoded);
    EXPECT_EQ(picture.Bitmap()->Canvas()->Pixel(12, 4), decoded.Canvas()->Pixel(12, 4));
    EXPECT_EQ(picture.Bitmap()->Canvas()->Pixel(4, 4), clYellow);
}

TEST(Picture, ReportsEveryChangeOfItsBitmap)
{
    TPicture picture;
    std::vector<TRect> reported;
    picture.SetOnChange([&](const TRect& rect) { reported.push_back(rect); });
    const TBitmap sprite(13, 13, clBlack);

    picture.Assign(TBitmap(578, 354));
    picture.Bitmap()->Canvas()->CopyRect({19, 19, 32, 32}, *sprite.Canvas(), {0, 0, 13, 13});
    picture.Bitmap()->Canvas()->CopyRect({570, 0, 583, 13}, *sprite.Canvas(), {0, 0, 13, 13});
    picture.Bitmap()->Canvas()->Draw(-3, -3, sprite);
    picture.Bitmap()->Canvas()->SetPixel(1, 2, clRed);
    picture.Bitmap()->Canvas()->Draw(0, 0, TBitmap(578, 354, clRed));
    picture.Clear();
    // One rectangle for each call, in order and clipped to the bitmap: the copy at 570 ends at
    // 578, not 583, and the 13-pixel sprite drawn at -3 covers 0 to 10. Clear reports the size the
    // bitmap had before it was emptied.
    const std::vector<TRect> expected = {{0, 0, 578, 354}, {19, 19, 32, 32}, {570, 0, 578, 13}, {0, 0, 10, 10},
        {1, 2, 2, 3}, {0, 0, 578, 354}, {0, 0, 578, 354}};
    EXPECT_EQ(reported, expected);
}

}  // namespace
