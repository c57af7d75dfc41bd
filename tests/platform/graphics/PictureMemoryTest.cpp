// The heap a picture needs to take a JPEG: a file the decoder refuses costs no bitmap of the size
// its header declares, neither the picture's copy nor the decoded one; a good one costs one
// bitmap, which the picture shares. This program replaces the
// global operator new and delete to follow the bytes in use (HeapInUse.cpp), so it is a program
// of its own.
#include "tests/platform/graphics/HeapInUse.h"
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureMemory, AJpegThatFailsToDecodeCostsNoBitmapOfItsDeclaredSize)
{
    // 2048 x 2048 pixels of four bytes: 16 MiB a bitmap, far above everything else in play.
    constexpr std::size_t Bitmap = std::size_t(2048) * 2048 * 4;
    TJPEGImage image;
    TMemoryStream stream(HeaderOnlyJpeg(2048, 2048));
    image.LoadFromStream(stream);
    TPicture picture;
    picture.Assign(TBitmap(3, 2));

    const std::size_t before = HeapInUse();
    ResetHeapPeak();
    EXPECT_NE(ErrorOf([&] { picture.Assign(image); }), "no error");
    EXPECT_LT(HeapPeak() - before, Bitmap / 4);
    EXPECT_EQ(HeapInUse(), before);
}

TEST(PictureMemory, AJpegDecodesIntoOneBlockThatAPictureAssignedFromItShares)
{
    constexpr int Width = 256, Height = 128;
    constexpr std::size_t Bitmap = std::size_t(Width) * Height * 4;
    TMemoryStream stream(EncodeJpeg(Numbered(Width, Height, 0)));
    TJPEGImage image;
    image.LoadFromStream(stream);

    CountBlocksOfAtLeast(Bitmap);
    image.Decoded();
    EXPECT_EQ(BlocksCounted(), 1u) << "the decoded pixels take one block, and nothing of their size is copied";

    TPicture picture;
    const std::size_t before = HeapInUse();
    ResetHeapPeak();
    picture.Assign(image);
    EXPECT_LT(HeapPeak() - before, Bitmap / 4) << "the picture shares the decoded pixels";
    EXPECT_EQ(BlocksCounted(), 1u);

    picture.Bitmap()->Canvas()->SetPixel(0, 0, clRed);
    EXPECT_EQ(BlocksCounted(), 2u) << "the first write gives the picture its own pixels";
    CountBlocksOfAtLeast(0);
}

}  // namespace
