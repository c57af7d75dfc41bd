// The heap a picture needs to take a JPEG: a file the decoder refuses costs no bitmap of the size
// its header declares, neither the picture's copy nor the decoded one. This program replaces the
// global operator new and delete to follow the bytes in use, so it is a program of its own.
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::size_t g_inUse = 0;
std::size_t g_peak = 0;

}  // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    g_inUse += malloc_usable_size(block);
    g_peak = std::max(g_peak, g_inUse);
    return block;
}

void operator delete(void* block) noexcept
{
    if (block != nullptr)
        g_inUse -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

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

    const std::size_t before = g_inUse;
    g_peak = g_inUse;
    EXPECT_NE(ErrorOf([&] { picture.Assign(image); }), "no error");
    EXPECT_LT(g_peak - before, Bitmap / 4);
    EXPECT_EQ(g_inUse, before);
}

}  // namespace
