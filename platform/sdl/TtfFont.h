// Text in the window's face: the bitmap font embedded in the program, drawn by SDL_ttf without smoothing.
#pragma once

#include "platform/controls/Backend.h"

#include <string_view>

struct _TTF_Font;

// The embedded face, by its resource name (assets/font/PelzunySans.bdf): one bitmap strike with
// an 11-pixel character height and a 13-pixel line, covering every printable windows-1250
// character, drawn to stand in for the window font the program asks for.
inline constexpr std::string_view WindowFaceName = "PelzunySans";

// One open face. Text is UTF-8; metrics and drawing are in whole pixels of the target bitmap.
class TtfFont final : public FontEngine {
public:
    // Opens the embedded window face from the program's own resource table, whatever the
    // family: the program asks only for the window font, and the face is drawn for it. A bitmap
    // face has one size, so every pixel height gets the same strike. Throws Exception when the
    // face is missing from the program or cannot be read.
    TtfFont(std::string_view family, int pixelHeight);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    // Advance width of the text and the line height of the face (its ascent plus descent).
    TSize TextExtent(std::string_view utf8) override;
    // Sets the pixels the glyphs cover to color, with the text's line cell's top-left corner at
    // (x, y), touching only pixels inside clip and inside the bitmap; every other pixel keeps
    // its value (the face is a bitmap: a pixel is ink or paper, never a blend). It does not
    // call the bitmap's change handler: the caller composing a frame knows what it drew.
    void DrawString(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip) override;

    int LineHeight() const;
    // True when the face has a glyph of its own for the code point (no stand-in box).
    bool HasGlyph(char32_t codePoint) const;

private:
    _TTF_Font* m_font = nullptr;
};
