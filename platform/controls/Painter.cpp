// Painter: fills, bitmap copies and text on the window's frame, through the clipped pixel loops.
#include "platform/controls/Painter.h"

#include "platform/graphics/Clipped.h"

// Turns a control's own coordinates into target pixels and hands each drawing call on with the
// clip. The clip is cut to the target here, and painters derived from this one can only shrink it.
Painter::Painter(TBitmap& target, const TRect& clip)
    : m_target(target)
    , m_clip(clip.Intersect({0, 0, target.Width(), target.Height()}))
{
}

Painter Painter::Inside(const TRect& rect) const
{
    // From origin (10, 20), a rect at (5, 3) gives the child origin (15, 23).
    return Painter(m_target, {m_origin.X + rect.Left, m_origin.Y + rect.Top}, m_clip.Intersect(ToTarget(rect)));
}

void Painter::FillRect(const TRect& rect, TColor color) { FillClipped(m_target, ToTarget(rect), color, m_clip); }

void Painter::DrawBitmap(int x, int y, const TBitmap& bitmap)
{
    CopyClipped(m_target, {m_origin.X + x, m_origin.Y + y}, bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, m_clip);
}

void Painter::DrawString(int x, int y, std::string_view utf8, TColor color, FontEngine& font)
{
    if (utf8.empty() || m_clip.IsEmpty())
        return;
    font.DrawString(m_target, m_origin.X + x, m_origin.Y + y, utf8, color, m_clip);
}
