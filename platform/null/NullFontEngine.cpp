// NullFontEngine: fixed-width cells for test text.
#include "platform/null/NullFontEngine.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipped.h"

#include <algorithm>

// Measures and draws text as equal cells, one per UTF-8 code point: counting and drawing both skip
// continuation bytes (10xxxxxx), so a measured width matches the cells drawn. A two-byte "é" is
// one cell, 6 x 13 pixels.
int NullFontEngine::CharacterCount(std::string_view utf8)
{
    return int(std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

TSize NullFontEngine::TextExtent(std::string_view utf8) { return {CharacterCount(utf8) * GlyphWidth, LineHeight}; }

void NullFontEngine::DrawString(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip)
{
    int cellLeft = x;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if ((utf8[at] & 0xC0) == 0x80)
            continue;
        if (utf8[at] != ' ') {
            FillClipped(target, Bounds(cellLeft, y, GlyphWidth, LineHeight), color, clip);
        }
        // A space advances too, leaving a gap one cell wide.
        cellLeft += GlyphWidth;
    }
}
