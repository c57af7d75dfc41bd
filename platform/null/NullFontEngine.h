// NullFontEngine: a fixed-width stand-in font for tests, so that layout arithmetic is exact.
#pragma once

#include "platform/backend/Backend.h"

// Every character (UTF-8 code point) is a cell GlyphWidth x LineHeight. A character is drawn as
// its cell filled with the text colour, except a space, which draws nothing; so a test can see
// exactly where text went and what it covered.
class NullFontEngine final : public FontEngine {
public:
    static constexpr int GlyphWidth = 6;
    static constexpr int LineHeight = 13;

    TSize TextExtent(std::string_view utf8) override;
    void DrawString(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip) override;

    // How many characters a UTF-8 text has.
    static int CharacterCount(std::string_view utf8);
};
