// Encoders for test pictures: JPEG on libjpeg's compressor, DIBs and icons by hand. Test code only: the program decodes
// JPEGs in platform/graphics/JPEGImage.cpp and nowhere else.
#include "tests/platform/graphics/TestPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Compresses width x height samples of the given colour space, every component at full
// resolution unless the first is sampled twice as finely; fillRow writes row y. The encoder
// keeps libjpeg's default error_exit, which ends the process: only a broken test can make it fail.
Bytes Compress(int width, int height, int components, J_COLOR_SPACE space, int quality, int firstSampling,
    const std::function<void(int y, JSAMPLE* row)>& fillRow)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    // The error manager has to be set before jpeg_create_compress, which may already report an
    // error through it.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the output and grows it as needed. The two
    // variables hold the final address and length only after jpeg_finish_compress, and the memory
    // then belongs to this function.
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = components;
    encoder.in_color_space = space;
    // The defaults depend on in_color_space, so it is set first. This call also fills
    // num_components and comp_info, so the sampling loop must come after it or its factors would
    // be overwritten.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    // With firstSampling 2 the factors are 2x2, 1x1 and 1x1: for a block of 2x2 pixels the first
    // component keeps four samples and the others one each.
    for (int component = 0; component < encoder.num_components; ++component) {
        encoder.comp_info[component].h_samp_factor = component == 0 ? firstSampling : 1;
        encoder.comp_info[component].v_samp_factor = component == 0 ? firstSampling : 1;
    }
    jpeg_start_compress(&encoder, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * std::size_t(components));
    // jpeg_write_scanlines advances next_scanline, which therefore serves both as loop counter and
    // as the row number given to fillRow. The samples are consumed before the call returns, so one
    // row buffer is enough.
    while (encoder.next_scanline < encoder.image_height) {
        fillRow(int(encoder.next_scanline), row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // Destroying the encoder does not release the memory destination's buffer, so it can still be
    // copied here and has to be freed by hand.
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

}  // namespace

Bytes EncodeJpeg(const TBitmap& picture, int quality, bool halfResolutionColour)
{
    const int sampling = halfResolutionColour ? 2 : 1;
    // Channels are taken out of the packed pixel one by one, which gives libjpeg its red, green,
    // blue order whatever the byte order in memory. Compress calls the lambda only while it runs,
    // so capturing by reference is enough.
    return Compress(picture.Width(), picture.Height(), 3, JCS_RGB, quality, sampling, [&](int y, JSAMPLE* row) {
        const std::uint32_t* in = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, row += 3) {
            row[0] = RedOf(in[x]);
            row[1] = GreenOf(in[x]);
            row[2] = BlueOf(in[x]);
        }
    });
}

Bytes EncodeCmykJpeg(int width, int height)
{
    // For CMYK input libjpeg's default file colour space is CMYK too, so four components reach the
    // file unconverted. Every sample is the same, as only the size and the colour space matter.
    return Compress(width, height, 4, JCS_CMYK, 75, 1,
        [&](int, JSAMPLE* row) { std::fill_n(row, std::size_t(width) * 4, JSAMPLE(128)); });
}

Bytes HeaderOnlyJpeg(int width, int height)
{
    // JPEG stores sizes as 16 bits, high byte first: 300 is 0x012C and becomes 0x01, 0x2C. Bits
    // above the sixteenth are dropped, so a size must not exceed 65535.
    const auto high = [](int value) { return std::uint8_t(value >> 8); };
    const auto low = [](int value) { return std::uint8_t(value); };
    return {0xFF, 0xD8,                                                                    // start of image
        0xFF, 0xC0, 0x00, 0x11, 0x08, high(height), low(height), high(width), low(width),  // frame: size
        0x03, 0x01, 0x31, 0x00, 0x02, 0x21, 0x00, 0x03, 0x11, 0x00,  // three components, their sampling
        0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x3F, 0x00};  // scan
}

Bytes EncodeDib(const TBitmap& picture, bool bottomUp)
{
    const int width = picture.Width();
    const int height = picture.Height();
    // Rounds the row up to a multiple of 4 bytes: width 5 takes 15 bytes and gets 16, width 4
    // takes 12 and stays at 12.
    const std::uint32_t stride = (std::uint32_t(width) * 3 + 3) & ~3u;
    Bytes dib;
    PutLittleEndian(dib, 40, 4);
    PutLittleEndian(dib, std::uint32_t(width), 4);
    // The conversion keeps the two's-complement bits of a negative height: -2 is written as
    // 0xFFFFFFFE, which a reader of the signed field sees as -2.
    PutLittleEndian(dib, std::uint32_t(bottomUp ? height : -height), 4);
    PutLittleEndian(dib, 1, 2);   // planes
    PutLittleEndian(dib, 24, 2);  // bits per pixel
    PutLittleEndian(dib, 0, 4);   // uncompressed
    PutLittleEndian(dib, stride * std::uint32_t(height), 4);
    PutLittleEndian(dib, 2834, 4);  // 72 dots per inch, across
    PutLittleEndian(dib, 2834, 4);  // and down
    PutLittleEndian(dib, 0, 4);     // no palette
    PutLittleEndian(dib, 0, 4);
    for (int row = 0; row < height; ++row) {
        // Bottom-up files begin with the picture's last row: for height 3 the rows are taken in
        // the order 2, 1, 0.
        const std::uint32_t* in = picture.ScanLine(bottomUp ? height - 1 - row : row);
        for (int x = 0; x < width; ++x) {
            dib.push_back(BlueOf(in[x]));
            dib.push_back(GreenOf(in[x]));
            dib.push_back(RedOf(in[x]));
        }
        // Fills the row with zeros up to the stride, one byte for width 5 and none for width 4.
        // Without it the following rows would start too early.
        dib.resize(dib.size() + (stride - std::uint32_t(width) * 3), 0);
    }
    return dib;
}

Bytes IconImage(int size, const std::vector<TColor>& palette, const std::function<int(int, int)>& index,
    const std::function<bool(int, int)>& transparent)
{
    Bytes image;
    PutLittleEndian(image, 40, 4);
    PutLittleEndian(image, std::uint32_t(size), 4);
    // The height counts colour rows and mask rows together: a 16-pixel image declares 32, though
    // each part has 16 rows.
    PutLittleEndian(image, std::uint32_t(2 * size), 4);
    PutLittleEndian(image, 1, 2);  // planes
    PutLittleEndian(image, 8, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i)
        PutLittleEndian(image, 0, 4);  // compression, image size, resolution, colours used and important
    // The colours-used field above is 0, which at 8 bits per pixel means a full table of 256. A
    // shorter palette would make a reader take pixels for colours; given colours beyond 256 are
    // not written.
    for (int i = 0; i < 256; ++i)
        PutLittleEndian(image, i < int(palette.size()) ? palette[std::size_t(i)] : 0, 4);  // B, G, R, 0
    // Size 17 gives rows of 20 bytes, size 16 rows of 16. The padding bytes are 0 and index is not
    // asked about them.
    const int colourStride = (size + 3) / 4 * 4;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < colourStride; ++x)
            image.push_back(x < size ? std::uint8_t(index(x, y)) : 0);
    }
    // One bit per pixel, padded to 32 bits: 16 pixels take 4 bytes a row, 33 pixels take 8.
    const int maskStride = (size + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(std::size_t(maskStride), 0);
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1. A set
            // bit marks the pixel transparent.
            if (transparent(x, y))
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        }
        image.insert(image.end(), row.begin(), row.end());
    }
    return image;
}

Bytes IconFile(const std::vector<std::pair<int, Bytes>>& images)
{
    Bytes file;
    PutLittleEndian(file, 0, 2);  // reserved
    PutLittleEndian(file, 1, 2);  // an icon, not a cursor
    PutLittleEndian(file, std::uint32_t(images.size()), 2);
    // The directory is a 6-byte header and 16 bytes per entry, so with two images the first starts
    // at byte 38. The offset then grows by each image's length, which holds only while the images
    // are appended below in the same order.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const auto& [size, image] : images) {
        // The field is a single byte: 256 wraps to 0, which is how the format writes 256.
        file.push_back(std::uint8_t(size));
        file.push_back(std::uint8_t(size));
        file.push_back(0);  // 256 colours
        file.push_back(0);
        PutLittleEndian(file, 1, 2);  // planes
        PutLittleEndian(file, 8, 2);  // bits per pixel
        PutLittleEndian(file, std::uint32_t(image.size()), 4);
        PutLittleEndian(file, offset, 4);
        offset += std::uint32_t(image.size());
    }
    for (const auto& [size, image] : images)
        file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Because these are functions, a test gets libjpeg's numbers from TestPictures.h without including
// the library's headers.
int JpegErrorNotAJpegFile() { return JERR_NO_SOI; }
int JpegErrorEmptyInput() { return JERR_INPUT_EMPTY; }
int JpegErrorNoImage() { return JERR_NO_IMAGE; }
int JpegErrorScanMissing() { return JERR_SOF_NO_SOS; }
int JpegErrorNoConversion() { return JERR_CONVERSION_NOTIMPL; }
int JpegErrorImageTooBig() { return JERR_IMAGE_TOO_BIG; }
int JpegErrorFractionalSampling() { return JERR_FRACT_SAMPLE_NOTIMPL; }
