// TBitmap and TCanvas: the pixel store every picture ends up in, and the drawing operations on it.
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/Clipped.h"
#include "platform/graphics/DibHeader.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/Resources.h"

#include <algorithm>
#include <utility>

namespace {

TRect WholeOf(int width, int height) { return {0, 0, width, height}; }

// The rectangle to report when a bitmap changes size: everything it covered before or covers now.
TRect ExtentUnion(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    // The larger of each dimension covers both extents: going from 10x4 to 6x8 reports 10x8, so a
    // viewer also refreshes what the old picture no longer covers.
    return WholeOf(std::max(oldWidth, newWidth), std::max(oldHeight, newHeight));
}

[[noreturn]] void ThrowInvalidBitmap() { throw Exception("Bitmap image is not valid"); }

// Count pixels, left as they come: every caller writes all of them. None for no pixels. The count
// of owners takes a small allocation of its own: std::make_shared_for_overwrite, which would put
// both in one, is missing from the WebAssembly build's standard library (libc++ 13).
std::shared_ptr<std::uint32_t[]> NewPixels(std::size_t count)
{
    if (count == 0)
        return nullptr;
    // The missing parentheses after the array size matter: with them the language would zero every
    // element first.
    return std::shared_ptr<std::uint32_t[]>(new std::uint32_t[count]);
}

}  // namespace

// ---- TCanvas ----

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    // A picture that covers the whole bitmap replaces every pixel: the bitmap may share its
    // pixels instead of copying them.
    if (x == 0 && y == 0 && graphic.Width() == m_owner.Width() && graphic.Height() == m_owner.Height()) {
        // A null answer means the picture cannot lend its pixels, and it is then drawn the
        // ordinary way below.
        if (const TBitmap* whole = graphic.WholeBitmap()) {
            // This reports the change itself through Replace, hence the early return. Drawing a
            // bitmap onto itself at (0, 0) ends here too, with nothing changed and nothing
            // reported.
            m_owner.SharePixelsOf(*whole);
            return;
        }
    }
    graphic.DrawOn(m_owner, x, y);
    // Only the part that landed on the bitmap is reported: a 10x10 picture at (-4, 0) on a 20x20
    // bitmap gives columns 0 to 5, and one wholly outside gives no report.
    const TRect drawn =
        Bounds(x, y, graphic.Width(), graphic.Height()).Intersect(WholeOf(m_owner.Width(), m_owner.Height()));
    if (!drawn.IsEmpty())
        m_owner.Changed(drawn);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
{
    // With a 10x4 dest and a 6x8 sourceRect the overlap is 6x4, taken from the top-left corner of
    // sourceRect.
    const TRect overlap = Bounds(sourceRect.Left, sourceRect.Top, std::min(dest.Width(), sourceRect.Width()),
        std::min(dest.Height(), sourceRect.Height()));
    if (overlap.IsEmpty())
        return;
    const TRect written = CopyClipped(m_owner, {dest.Left, dest.Top}, source.Bitmap(), overlap,
        WholeOf(m_owner.Width(), m_owner.Height()));
    if (!written.IsEmpty())
        m_owner.Changed(written);
}

void TCanvas::FillRect(const TRect& rect, TColor color)
{
    const TRect written = FillClipped(m_owner, rect, color, WholeOf(m_owner.Width(), m_owner.Height()));
    if (!written.IsEmpty())
        m_owner.Changed(written);
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!WholeOf(m_owner.Width(), m_owner.Height()).Contains({x, y}))
        return clInvalid;
    return m_owner.ScanLine(y)[x];
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    // The test has to come first, because ScanLine only computes an address and checks no range.
    if (!WholeOf(m_owner.Width(), m_owner.Height()).Contains({x, y}))
        return;
    // The writable ScanLine unshares the block before the store, so other bitmaps sharing it keep
    // their old pixel.
    m_owner.ScanLine(y)[x] = color;
    m_owner.Changed(Bounds(x, y, 1, 1));
}

// ---- TBitmap ----

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TColor fill) : TBitmap(ForOverwrite(width, height))
{
    // The count comes from the members, which ForOverwrite has clamped. A negative parameter
    // converted to std::size_t here would become an enormous count.
    std::fill_n(m_pixels.get(), std::size_t(m_width) * std::size_t(m_height), fill);
}

TBitmap TBitmap::ForOverwrite(int width, int height)
{
    TBitmap bitmap;
    bitmap.m_width = std::max(width, 0);
    bitmap.m_height = std::max(height, 0);
    bitmap.m_pixels = NewPixels(std::size_t(bitmap.m_width) * std::size_t(bitmap.m_height));
    return bitmap;
}

// The canvas and the handler are left to their default initialisers: m_canvas must refer to this
// new bitmap, and a copied one would draw on other.
TBitmap::TBitmap(const TBitmap& other) : m_width(other.m_width), m_height(other.m_height), m_pixels(other.m_pixels) {}

// The source's size goes to zero together with its pixels, since a null block is only valid with a
// size of no pixels.
TBitmap::TBitmap(TBitmap&& other) noexcept
    : m_width(std::exchange(other.m_width, 0))
    , m_height(std::exchange(other.m_height, 0))
    , m_pixels(std::exchange(other.m_pixels, {}))
{
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    // The temporary takes a share of the block and the move assignment does the rest, including
    // the report. Assigning a bitmap to itself reports nothing.
    if (this != &other)
        *this = TBitmap(other);
    return *this;
}

TBitmap& TBitmap::operator=(TBitmap&& other)
{
    if (this == &other)
        return *this;
    // Worked out before the members are overwritten, as it needs both sizes.
    const TRect changed = ExtentUnion(m_width, m_height, other.m_width, other.m_height);
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_pixels = std::exchange(other.m_pixels, {});
    // The handler runs last, so it sees the new size and pixels.
    if (!changed.IsEmpty())
        Changed(changed);
    return *this;
}

TBitmap::~TBitmap() = default;

bool operator==(const TBitmap& a, const TBitmap& b)
{
    if (a.m_width != b.m_width || a.m_height != b.m_height)
        return false;
    const std::size_t count = std::size_t(a.m_width) * std::size_t(a.m_height);
    // Two bitmaps sharing one block are equal without a pixel being read; this also covers two
    // empty ones, whose pointers are both null.
    return a.m_pixels == b.m_pixels || std::equal(a.m_pixels.get(), a.m_pixels.get() + count, b.m_pixels.get());
}

void TBitmap::CopyPixels()
{
    const std::size_t count = std::size_t(m_width) * std::size_t(m_height);
    std::shared_ptr<std::uint32_t[]> own = NewPixels(count);
    std::copy_n(m_pixels.get(), count, own.get());
    // Dropping the old share comes after the copy, which still reads from it; the other owners
    // keep the old block.
    m_pixels = std::move(own);
}

void TBitmap::Replace(int width, int height, std::shared_ptr<std::uint32_t[]> pixels)
{
    const TRect changed = ExtentUnion(m_width, m_height, width, height);
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    Changed(changed);
}

void TBitmap::SharePixelsOf(const TBitmap& source)
{
    if (&source != this)
        Replace(source.m_width, source.m_height, source.m_pixels);
}

void TBitmap::SetWidth(int width) { SetSize(width, m_height); }

void TBitmap::SetHeight(int height) { SetSize(m_width, height); }

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size returns before anything is allocated or reported.
    if (width == m_width && height == m_height)
        return;
    TBitmap resized(width, height);
    const int keepWidth = std::min(width, m_width);
    // The const ScanLine is chosen on purpose: the writable one would first copy a shared block
    // that is about to be dropped. Going from 8x2 to 5x4 copies two rows of 5 pixels, and the
    // other two rows stay white.
    for (int y = 0; y < std::min(height, m_height); ++y)
        std::copy_n(std::as_const(*this).ScanLine(y), keepWidth, resized.ScanLine(y));
    Replace(width, height, std::move(resized.m_pixels));
}

void TBitmap::LoadFromResourceName(std::string_view name) { LoadFromDib(FindResource(name, ResourceKind::Bitmap)); }

void TBitmap::LoadFromDib(std::span<const std::uint8_t> dib)
{
    // Every check comes before Replace, which is what leaves the bitmap untouched when one throws.
    const std::optional<DibHeader> header = ReadDibHeader(dib);
    if (!header)
        ThrowInvalidBitmap();
    const std::int32_t width = header->Width;
    const std::int32_t height = header->Height;
    const std::uint32_t coloursUsed = header->ColoursUsed;
    if (width <= 0 || height == 0 || header->Planes != 1 || header->BitsPerPixel != 24
        || header->Compression != DibHeader::Uncompressed || coloursUsed > 256)
        ThrowInvalidBitmap();

    // A 24-bit DIB may carry an optional palette (colours used); its pixels follow it. The
    // size check bounds the picture by the bytes at hand (64-bit sums cannot overflow here).
    const bool bottomUp = height > 0;
    // Widened before the sign is flipped, because the lowest 32-bit height has no positive 32-bit
    // counterpart.
    const std::int64_t rows = bottomUp ? std::int64_t(height) : -std::int64_t(height);
    // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes and give 16, while 4
    // pixels take 12 and stay at 12.
    const std::uint64_t stride = (std::uint64_t(width) * 3 + 3) & ~std::uint64_t(3);
    const std::uint64_t pixelsAt = DibHeader::Size + std::uint64_t(coloursUsed) * 4;
    if (pixelsAt + stride * std::uint64_t(rows) > dib.size())
        ThrowInvalidBitmap();

    TBitmap loaded = ForOverwrite(width, int(rows));
    for (std::int64_t row = 0; row < rows; ++row) {
        const std::uint8_t* in = dib.data() + pixelsAt + stride * std::uint64_t(row);
        // In a bottom-up picture of 3 rows, the first stored row goes to y = 2 and the last to y =
        // 0.
        const std::int64_t y = bottomUp ? rows - 1 - row : row;
        std::uint32_t* out = loaded.ScanLine(int(y));
        // Each stored pixel is blue, green, red, so the bytes are passed to ColorRGB in reverse.
        for (std::int32_t x = 0; x < width; ++x, in += 3)
            out[x] = ColorRGB(in[2], in[1], in[0]);
    }
    Replace(width, int(rows), std::move(loaded.m_pixels));
}

void TBitmap::DrawOn(TBitmap& target, int x, int y) const
{
    // The written rectangle is not passed on; TCanvas::Draw works out the drawn area itself for
    // its report.
    CopyClipped(target, {x, y}, *this, WholeOf(m_width, m_height), WholeOf(target.Width(), target.Height()));
}
