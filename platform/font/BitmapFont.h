// Text in a bitmap face compiled into the program: the font engine every backend draws with.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/font/BitmapFace.h"

// Measures and draws one line of UTF-8 text in one strike. A malformed UTF-8 sequence counts as
// one character the face lacks, so it shows as the default character's glyph, as does any code
// point without a glyph of its own. Metrics and drawing are in whole pixels of the target bitmap;
// a pixel is ink or paper, never a blend. The face must outlive the engine.
class BitmapFont final : public FontEngine {
public:
    // The window's face stands in for whatever family and height the program asks for: it has one
    // strike, so every request gets the same one.
    explicit BitmapFont(const BitmapFace& face = WindowFace());

    // The sum of the glyphs' advances, and the face's line height (also for empty text).
    TSize TextExtent(std::string_view utf8) override;
    // Sets every pixel the glyphs ink to color, with the line's top-left corner at (x, y) and each
    // glyph at the pen, which moves on by the glyph's advance. Only pixels inside clip and inside
    // the bitmap are touched; paper keeps what was there. It does not call the bitmap's change
    // handler: the caller composing a frame knows what it drew.
    void DrawString(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip) override;

    int LineHeight() const { return m_face.LineHeight(); }
    // True when the face has a glyph of its own for the code point (not the default character's).
    bool HasGlyph(char32_t codePoint) const { return m_face.Find(codePoint) != nullptr; }

private:
    const BitmapFace& m_face;
};
