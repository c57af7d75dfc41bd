// TBitmap: a block of 24-bit colour pixels with a drawing surface (TCanvas).
#pragma once

#include "platform/graphics/Graphic.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

class TBitmap;

// The drawing surface of one bitmap. Drawing through it changes that bitmap and nothing else;
// every operation clips to the bitmap.
class TCanvas {
public:
    explicit TCanvas(TBitmap& owner) : m_owner(owner) {}

    // Draws a picture unscaled with its top-left corner at (x, y).
    void Draw(int x, int y, const TGraphic& graphic);

    // Copies source's sourceRect onto dest of this canvas, unscaled, replacing the destination
    // pixels (the SRCCOPY mode, the only one). The two rectangles are meant to be of one size;
    // if they are not, what is copied is their overlap laid top-left on top-left: the smaller
    // width and the smaller height from each rectangle's top-left corner, and nothing is
    // stretched. Pixels outside either bitmap are neither read nor written. Source may be this
    // canvas: the pixels are read as they were before the copy.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

    void FillRect(const TRect& rect, TColor color);

    // A pixel outside the bitmap reads as clInvalid and is not written.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    TBitmap& Bitmap() { return m_owner; }
    const TBitmap& Bitmap() const { return m_owner; }

private:
    TBitmap& m_owner;
};

// Copies share their pixels until one of them writes: the block is copied then, by the writer, so
// a copy behaves in every way as an independent bitmap. Writing means any drawing through the
// canvas, any load or resize, and asking for writable pixels (non-const Pixels() or ScanLine()).
class TBitmap final : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height, TColor fill = clWhite);
    // A bitmap whose pixels have no set value until written, for a caller about to write every one
    // of them (a decoder): it spares a fill of memory that is overwritten at once.
    static TBitmap ForOverwrite(int width, int height);
    // A copy takes the size and pixels, never the change handler. Assigning keeps the target's
    // own handler and reports the whole old and new extent to it. A move is the same without
    // taking a share of the pixels, and leaves the source empty.
    TBitmap(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(const TBitmap& other);
    TBitmap& operator=(TBitmap&& other);
    ~TBitmap() override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // Resizing keeps the pixels that stay inside and makes the new ones white.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    TCanvas* Canvas() { return &m_canvas; }
    const TCanvas* Canvas() const { return &m_canvas; }

    // Replaces the bitmap by the named BITMAP resource of the program (a DIB without file
    // header). Throws "Resource <name> not found" or "Bitmap image is not valid".
    void LoadFromResourceName(std::string_view name);
    // Replaces the bitmap by a DIB held in memory: a 40-byte BITMAPINFOHEADER, 24 bits per
    // pixel, uncompressed, rows bottom-up (positive height) or top-down (negative height), each
    // row padded to 4 bytes. Anything else, or too few bytes, throws "Bitmap image is not valid"
    // and leaves the bitmap as it was.
    void LoadFromDib(std::span<const std::uint8_t> dib);

    void DrawOn(TBitmap& target, int x, int y) const override;
    const TBitmap* WholeBitmap() const override { return this; }

    // Row-major pixels, 0x00RRGGBB, rows top-down; Width() * Height() of them. The writable
    // forms first make the pixels this bitmap's alone; a pointer they give may be written through
    // until the bitmap is copied, assigned, loaded or resized.
    std::uint32_t* Pixels()
    {
        Unshare();
        return m_pixels.get();
    }
    const std::uint32_t* Pixels() const { return m_pixels.get(); }
    std::uint32_t* ScanLine(int y) { return Pixels() + std::size_t(y) * std::size_t(m_width); }
    const std::uint32_t* ScanLine(int y) const { return Pixels() + std::size_t(y) * std::size_t(m_width); }

    // Takes a share of source's pixels and size, as assigning a copy would, and reports the whole
    // old and new extent; for drawing a picture that covers the whole bitmap, without a copy.
    void SharePixelsOf(const TBitmap& source);

    // Called with the changed rectangle after every drawing operation of the canvas and every
    // load or resize (then with the whole bitmap). Copies of the bitmap do not take it over.
    void SetOnChange(std::function<void(const TRect&)> handler) { m_onChange = std::move(handler); }
    void Changed(const TRect& rect)
    {
        if (m_onChange)
            m_onChange(rect);
    }

    friend bool operator==(const TBitmap& a, const TBitmap& b);

private:
    // Gives this bitmap its own copy of its pixels if another bitmap shares them. The test is
    // inline: every row written asks it.
    void Unshare()
    {
        if (m_pixels && m_pixels.use_count() != 1)
            CopyPixels();
    }
    void CopyPixels();
    // Puts pixels of the given size in place of the current ones and reports the change.
    void Replace(int width, int height, std::shared_ptr<std::uint32_t[]> pixels);

    int m_width = 0;
    int m_height = 0;
    std::shared_ptr<std::uint32_t[]> m_pixels;  // Width() * Height() pixels; null when there are none
    TCanvas m_canvas{*this};
    std::function<void(const TRect&)> m_onChange;
};
