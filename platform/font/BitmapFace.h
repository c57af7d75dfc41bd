// A bitmap face as a table compiled into the program: its line, and each glyph's advance, place and pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

// One glyph of a strike. Its bitmap is Height rows of Width pixels, each row RowBytes() bytes with
// the leftmost pixel in the high bit of the first, ink where a bit is set. The bitmap's top-left
// pixel lies Left pixels right of the pen and Top pixels below the top of the line; either may be
// negative, and the bitmap may reach past the advance.
struct BitmapGlyph {
    char32_t CodePoint;
    int Advance;
    int Width, Height;
    int Left, Top;
    std::uint32_t FirstByte;  // where the glyph's rows start in its face's Bits

    constexpr int RowBytes() const { return (Width + 7) / 8; }
};

// One strike of a bitmap face: a line Ascent + Descent pixels high with the baseline Ascent
// pixels below its top, and a glyph for each code point it covers. The default character's glyph
// stands for every code point the face lacks; the table always has it. Glyphs are sorted by code
// point, each at most once, and their rows lie inside Bits.
struct BitmapFace {
    int Ascent;
    int Descent;
    char32_t DefaultCharacter;
    std::span<const BitmapGlyph> Glyphs;
    std::span<const std::uint8_t> Bits;

    constexpr int LineHeight() const { return Ascent + Descent; }

    // The glyph the face has for the code point, or nullptr when it has none.
    constexpr const BitmapGlyph* Find(char32_t codePoint) const
    {
        const auto before = [](const BitmapGlyph& glyph, char32_t c) { return glyph.CodePoint < c; };
        const auto found = std::lower_bound(Glyphs.begin(), Glyphs.end(), codePoint, before);
        return found != Glyphs.end() && found->CodePoint == codePoint ? &*found : nullptr;
    }

    // The glyph drawn for the code point: its own, or the default character's.
    constexpr const BitmapGlyph& GlyphFor(char32_t codePoint) const
    {
        const BitmapGlyph* glyph = Find(codePoint);
        return glyph ? *glyph : *Find(DefaultCharacter);
    }

    // Whether the glyph has ink at (column, row) of its bitmap.
    constexpr bool Ink(const BitmapGlyph& glyph, int column, int row) const
    {
        const std::uint8_t byte = Bits[glyph.FirstByte + std::size_t(row * glyph.RowBytes() + column / 8)];
        return (byte & (0x80 >> (column % 8))) != 0;
    }
};

// The window's face, Pelzuny Sans (assets/font/PelzunySans.bdf): one strike with an 11-pixel
// character height and a 13-pixel line, every printable windows-1250 character, and a hollow box
// as its default character (U+FFFD). Built from the BDF file when the program is built.
const BitmapFace& WindowFace();
