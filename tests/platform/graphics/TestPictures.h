// Pictures made by the tests themselves: JPEG and DIB encodings of a bitmap and icon files, for
// fixtures and for the broken inputs the decoders must refuse.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "tests/support/TestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Every pixel different, so a misplaced or stray write shows.
inline TBitmap Numbered(int width, int height, std::uint32_t base)
{
    TBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = base + std::uint32_t(y * width + x);
    return picture;
}

// A baseline JFIF file of the bitmap at the given quality: three components at full resolution,
// or with the two colour-difference components at half resolution across and down.
Bytes EncodeJpeg(const TBitmap& picture, int quality = 95, bool halfResolutionColour = false);

// A four-component (CMYK) JPEG of the given size: its header reads, but it has no RGB form.
Bytes EncodeCmykJpeg(int width, int height);

// A header and nothing else, in 35 bytes: three components whose horizontal sampling (3, 2, 1)
// the decoder cannot upsample, declaring width x height. Its header reads; decoding it fails.
Bytes HeaderOnlyJpeg(int width, int height);

// The bitmap as a resource-style DIB: a 40-byte BITMAPINFOHEADER and 24-bit rows padded to 4
// bytes, bottom-up (positive height) or top-down (negative height).
Bytes EncodeDib(const TBitmap& picture, bool bottomUp = true);

// One 8-bit palette image of an icon file: a 40-byte header of twice the height, a palette of
// 256 entries (the given colours first, the rest black), colour rows and mask rows, both
// bottom-up as the format stores them. index(x, y) and transparent(x, y) are top-down.
Bytes IconImage(int size, const std::vector<TColor>& palette, const std::function<int(int, int)>& index,
    const std::function<bool(int, int)>& transparent);

// An icon file holding the images in this order, each listed in the directory as its size (both
// ways) and 8 bits per pixel. The first image starts right after the directory.
Bytes IconFile(const std::vector<std::pair<int, Bytes>>& images);

// libjpeg's own message numbers, for exact "JPEG error #<n>" expectations.
int JpegErrorNotAJpegFile();        // the data does not start with an SOI marker
int JpegErrorEmptyInput();          // no bytes at all
int JpegErrorNoImage();             // the data ends before any frame header
int JpegErrorScanMissing();         // the data ends after the frame header, before the scan
int JpegErrorNoConversion();        // the colour space has no conversion to RGB
int JpegErrorImageTooBig();         // the header declares more pixels than the picture takes
int JpegErrorFractionalSampling();  // the components' sampling factors do not divide
