// TJPEGImage: JPEG pictures decoded with libjpeg, the one file of the project that includes it.
#include "platform/graphics/JPEGImage.h"

#include "platform/graphics/DecodedPictures.h"
#include "platform/graphics/Exception.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared before it.
#include <new>
#include <string>
#include <utility>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// The most pixels a JPEG may declare. The program's largest picture is 720 x 540 (0.39
// megapixels); the bound is 2^25 pixels (33.5 megapixels, 86 times that, more than an 8K screen
// of 7680 x 4320 holds), so any picture a window could show still loads, while the bitmap a
// header can make us allocate stays at 128 MiB. The header alone sets that size: a file of a
// few dozen bytes may declare 65500 x 65500 and is refused here, before anything is allocated.
constexpr std::uint64_t MaxPixels = std::uint64_t(1) << 25;

// libjpeg reports a fatal error by calling error_exit, which must not return. Ours jumps back to
// the one setjmp in RunDecoder. Everything between the two (RunDecoder, ReadHeader, DecodeRows)
// holds only trivially destructible locals, and SizeTarget has returned before any jump, so the
// jump skips no C++ destructor; the exception is thrown only once the decoder is destroyed and
// the C frames are gone.
struct DecoderErrors {
    jpeg_error_mgr Manager;  // first, so a j_common_ptr's err converts to the whole struct
    std::jmp_buf Jump;
};

extern "C" void ExitByJump(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<DecoderErrors*>(decoder->err)->Jump, 1);
}

// Warnings and trace messages are ignored: nothing is printed and nothing fails.
extern "C" void EmitNothing(j_common_ptr, int) {}
extern "C" void OutputNothing(j_common_ptr) {}

// One run of the decoder over bytes in memory. It reads the header into ImageWidth and
// ImageHeight; with Target set it also decodes into it, making it PixelsWidth x PixelsHeight
// (sized by the caller from an earlier header read of the same bytes; the decoder writes nothing
// outside them whatever the header says). The target is sized only once the decoder has accepted
// everything but the scan data, so a file that fails before that costs no bitmap.
struct DecodeJob {
    const std::uint8_t* Data = nullptr;
    unsigned long Size = 0;
    TBitmap* Target = nullptr;
    int PixelsWidth = 0;
    int PixelsHeight = 0;
    int ImageWidth = 0;
    int ImageHeight = 0;
};

// Sizes the target; false when there is no memory for it. Nothing is thrown across the decoder.
// When the decoder's output covers the whole target (it always does for one image, whose header
// both runs read alike) every pixel is about to be written, so none is filled first.
bool SizeTarget(const DecodeJob* job, bool covered) noexcept
{
    try {
        *job->Target = covered ? TBitmap::ForOverwrite(job->PixelsWidth, job->PixelsHeight)
                               : TBitmap(job->PixelsWidth, job->PixelsHeight);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Reads the header; a declared size above MaxPixels is libjpeg's own "image too big" error.
void ReadHeader(jpeg_decompress_struct* decoder, DecodeJob* job)
{
    jpeg_mem_src(decoder, job->Data, job->Size);
    jpeg_read_header(decoder, TRUE);
    if (std::uint64_t(decoder->image_width) * decoder->image_height > MaxPixels)
        ERREXIT1(decoder, JERR_IMAGE_TOO_BIG, int(MaxPixels));
    job->ImageWidth = int(decoder->image_width);
    job->ImageHeight = int(decoder->image_height);
}

// The settings of the GUI library's JPEG picture by default: full scale, 24-bit RGB, the accurate
// integer inverse DCT, smooth chroma upsampling, block smoothing, no colour quantisation.
void DecodeRows(jpeg_decompress_struct* decoder, DecodeJob* job)
{
    decoder->scale_num = 1;
    decoder->scale_denom = 1;
    decoder->out_color_space = JCS_RGB;
    decoder->dct_method = JDCT_ISLOW;
    decoder->do_fancy_upsampling = TRUE;
    decoder->do_block_smoothing = TRUE;
    decoder->quantize_colors = FALSE;
    jpeg_start_decompress(decoder);
    const bool covered =
        int(decoder->output_width) >= job->PixelsWidth && int(decoder->output_height) >= job->PixelsHeight;
    if (!SizeTarget(job, covered))
        ERREXIT1(decoder, JERR_OUT_OF_MEMORY, 0);

    // The row buffer belongs to the decoder's image pool and goes with jpeg_destroy_decompress.
    const JDIMENSION rowBytes = decoder->output_width * JDIMENSION(decoder->output_components);
    JSAMPARRAY row = (*decoder->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(decoder), JPOOL_IMAGE, rowBytes, 1);
    const int width = int(decoder->output_width) < job->PixelsWidth ? int(decoder->output_width) : job->PixelsWidth;
    while (decoder->output_scanline < decoder->output_height) {
        const int y = int(decoder->output_scanline);
        jpeg_read_scanlines(decoder, row, 1);
        if (y >= job->PixelsHeight)
            continue;
        const JSAMPLE* in = row[0];
        std::uint32_t* out = job->Target->ScanLine(y);
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = ColorRGB(in[0], in[1], in[2]);
    }
    jpeg_finish_decompress(decoder);
}

// Runs the job; returns 0, or the decoder's message number of the fatal error that stopped it.
// The decoder's state is destroyed on both paths.
int RunDecoder(DecodeJob* job)
{
    jpeg_decompress_struct decoder{};
    DecoderErrors errors{};
    decoder.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = ExitByJump;
    errors.Manager.emit_message = EmitNothing;
    errors.Manager.output_message = OutputNothing;

    if (setjmp(errors.Jump) != 0) {
        jpeg_destroy_decompress(&decoder);
        return errors.Manager.msg_code;
    }
    jpeg_create_decompress(&decoder);
    ReadHeader(&decoder, job);
    if (job->Target != nullptr)
        DecodeRows(&decoder, job);
    jpeg_destroy_decompress(&decoder);
    return 0;
}

[[noreturn]] void ThrowDecoderError(int code) { throw Exception("JPEG error #" + std::to_string(code)); }

// The header of a picture's bytes: its size in ImageWidth and ImageHeight.
DecodeJob HeaderOf(std::span<const std::uint8_t> bytes)
{
    DecodeJob job;
    job.Data = bytes.data();
    job.Size = static_cast<unsigned long>(bytes.size());
    if (const int code = RunDecoder(&job))
        ThrowDecoderError(code);
    return job;
}

// The pixels of a picture's bytes, in a bitmap of the size an earlier header read gave; a picture
// of no pixels decodes to an empty bitmap.
TBitmap PixelsOf(std::span<const std::uint8_t> bytes, int width, int height)
{
    TBitmap decoded;
    if (width > 0 && height > 0) {
        DecodeJob job;
        job.Data = bytes.data();
        job.Size = static_cast<unsigned long>(bytes.size());
        job.Target = &decoded;
        job.PixelsWidth = width;
        job.PixelsHeight = height;
        if (const int code = RunDecoder(&job))
            ThrowDecoderError(code);
    }
    return decoded;
}

}  // namespace

TBitmap DecodeJpeg(std::span<const std::uint8_t> bytes)
{
    const DecodeJob header = HeaderOf(bytes);
    return PixelsOf(bytes, header.ImageWidth, header.ImageHeight);
}

void TJPEGImage::LoadFromStream(TStream& stream)
{
    if (std::optional<TBitmap> ahead = DecodedPictures::Take(stream.Rest())) {
        // Its bytes were read whole and decoded without error: nothing of them is needed again.
        stream.SetPosition(stream.Size());
        m_data.clear();
        m_width = ahead->Width();
        m_height = ahead->Height();
        m_decoded = std::move(*ahead);
        return;
    }
    const std::size_t position = stream.Position();
    std::vector<std::uint8_t> data(stream.Size() > position ? stream.Size() - position : 0);
    stream.Read(data.data(), data.size());

    const DecodeJob header = HeaderOf(data);
    m_data = std::move(data);
    m_width = header.ImageWidth;
    m_height = header.ImageHeight;
    m_decoded.reset();
}

const TBitmap& TJPEGImage::Decoded() const
{
    if (m_decoded)
        return *m_decoded;
    // An image never loaded decodes to nothing; a failure keeps nothing.
    m_decoded.emplace(PixelsOf(m_data, m_width, m_height));
    return *m_decoded;
}

void TJPEGImage::DrawOn(TBitmap& target, int x, int y) const { Decoded().DrawOn(target, x, y); }
