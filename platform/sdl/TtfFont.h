// Text in one face and pixel height: the face found by family name through fontconfig, drawn by SDL_ttf.
#pragma once

#include "platform/controls/Backend.h"

#include <string>
#include <string_view>

struct _TTF_Font;

// The font file fontconfig picks for a family name: its best match, which for a family the
// system lacks is whatever it substitutes. Throws Exception when fontconfig has no font at all.
struct FontFile {
    std::string Path;
    int Index = 0;  // the face within the file (collections hold several)
};
FontFile ResolveFontFamily(std::string_view family);

// One open face. Text is UTF-8; metrics and drawing are in whole pixels of the target bitmap.
class TtfFont final : public FontEngine {
public:
    // Opens the face fontconfig matches for family, scaled so that its em, the character height
    // (ascent plus descent less the internal leading), is pixelHeight pixels. Throws Exception
    // when the face cannot be opened.
    TtfFont(std::string_view family, int pixelHeight);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    // Advance width of the text and the line height of the face (its ascent plus descent).
    TSize TextExtent(std::string_view utf8) override;
    // Alpha-blends the text in color onto target with its line cell's top-left corner at (x, y),
    // touching only pixels inside clip and inside the bitmap. It does not call the bitmap's
    // change handler: the caller composing a frame knows what it drew.
    void DrawText(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip) override;

    const std::string& FilePath() const { return m_file.Path; }
    int LineHeight() const;
    // True when the face has a glyph of its own for the code point (no stand-in box).
    bool HasGlyph(char32_t codePoint) const;

private:
    FontFile m_file;
    _TTF_Font* m_font = nullptr;
};
