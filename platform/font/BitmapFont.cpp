// BitmapFont: walks UTF-8 text glyph by glyph through a face's table, measuring and setting pixels.
#include "platform/font/BitmapFont.h"

#include "platform/text/Cp1250.h"

namespace {

// Calls visit(glyph, pen) for each character of the text, the pen starting at 0.
template <typename Visit>
void ForEachGlyph(const BitmapFace& face, std::string_view utf8, Visit visit)
{
    int pen = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const long character = cp1250::NextUtf8(utf8, at);
        const BitmapGlyph& glyph = face.GlyphFor(character < 0 ? face.DefaultCharacter : char32_t(character));
        visit(glyph, pen);
        pen += glyph.Advance;
    }
}

}  // namespace

BitmapFont::BitmapFont(const BitmapFace& face) : m_face(face) {}

TSize BitmapFont::TextExtent(std::string_view utf8)
{
    int width = 0;
    ForEachGlyph(m_face, utf8, [&](const BitmapGlyph& glyph, int) { width += glyph.Advance; });
    return {width, LineHeight()};
}

void BitmapFont::DrawString(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip)
{
    const TRect area = clip.Intersect({0, 0, target.Width(), target.Height()});
    if (area.IsEmpty())
        return;
    // The bitmap holds plain RGB: a system colour's or palette's flag byte does not reach it.
    const TColor ink = ColorRGB(RedOf(color), GreenOf(color), BlueOf(color));
    ForEachGlyph(m_face, utf8, [&](const BitmapGlyph& glyph, int pen) {
        const int left = x + pen + glyph.Left;
        const int top = y + glyph.Top;
        const TRect drawn = area.Intersect({left, top, left + glyph.Width, top + glyph.Height});
        for (int row = drawn.Top; row < drawn.Bottom; ++row) {
            std::uint32_t* line = target.ScanLine(row);
            for (int column = drawn.Left; column < drawn.Right; ++column)
                if (m_face.Ink(glyph, column - left, row - top))
                    line[column] = ink;
        }
    });
}
