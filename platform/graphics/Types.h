// Plain geometry and colour values shared by the picture and control layers.
#pragma once

#include <algorithm>
#include <cstdint>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle whose right and bottom edges are exclusive, as in the GUI library:
// TRect{19, 19, 32, 32} covers x 19 to 31 and y 19 to 31.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRect Intersect(const TRect& o) const
    {
        TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
        return r.IsEmpty() ? TRect{} : r;
    }
    TRect Union(const TRect& o) const
    {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// A 24-bit colour, stored as 0x00RRGGBB (the byte order of the pixels in a TBitmap).
using TColor = std::uint32_t;

constexpr TColor ColorRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}
constexpr std::uint8_t RedOf(TColor c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t GreenOf(TColor c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t BlueOf(TColor c) { return std::uint8_t(c); }

constexpr TColor clBlack = ColorRGB(0, 0, 0);
constexpr TColor clWhite = ColorRGB(255, 255, 255);
constexpr TColor clRed = ColorRGB(255, 0, 0);
constexpr TColor clYellow = ColorRGB(255, 255, 0);
// No colour: what a bitmap reads outside its pixels (the GUI library's CLR_INVALID).
constexpr TColor clInvalid = 0xFFFFFFFFu;
