// Painter: clipped fills, bitmap copies and text on the window's frame.
#include "platform/controls/Painter.h"

#include <algorithm>

Painter::Painter(TBitmap& target, const TRect& clip)
    : m_target(target)
    , m_clip(clip.Intersect({0, 0, target.Width(), target.Height()}))
{
}

Painter Painter::Inside(const TRect& rect) const
{
    return Painter(m_target, {m_origin.X + rect.Left, m_origin.Y + rect.Top}, m_clip.Intersect(ToTarget(rect)));
}

bool Painter::Touches(const TRect& rect) const { return !m_clip.Intersect(ToTarget(rect)).IsEmpty(); }

void Painter::FillRect(const TRect& rect, TColor color)
{
    const TRect area = m_clip.Intersect(ToTarget(rect));
    for (int y = area.Top; y < area.Bottom; ++y)
        std::fill_n(m_target.ScanLine(y) + area.Left, area.Width(), color);
}

void Painter::DrawBitmap(int x, int y, const TBitmap& bitmap)
{
    const TRect placed = ToTarget(Bounds(x, y, bitmap.Width(), bitmap.Height()));
    const TRect area = m_clip.Intersect(placed);
    for (int row = area.Top; row < area.Bottom; ++row) {
        const std::uint32_t* from = bitmap.ScanLine(row - placed.Top) + (area.Left - placed.Left);
        std::copy_n(from, area.Width(), m_target.ScanLine(row) + area.Left);
    }
}

void Painter::DrawText(int x, int y, std::string_view utf8, TColor color, FontEngine& font)
{
    if (utf8.empty() || m_clip.IsEmpty())
        return;
    font.DrawText(m_target, m_origin.X + x, m_origin.Y + y, utf8, color, m_clip);
}
