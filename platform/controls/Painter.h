// Painter: draws a control in its own coordinates onto the window's frame, clipped.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Types.h"

#include <string_view>

// A painter writes into one target bitmap (the window's frame) through a translation and a clip
// rectangle. Coordinates given to it are the current control's own pixels; the clip is kept in
// target pixels and is always inside the target, so nothing drawn through a painter can land
// outside the rectangle being repainted or outside the control (and its parents) being painted.
class Painter {
public:
    // A painter for the whole target, limited to clip (target pixels).
    Painter(TBitmap& target, const TRect& clip);

    // A painter for a child occupying rect of this painter's coordinates: its origin is the
    // rectangle's top-left corner and it clips to the rectangle as well as to this clip.
    Painter Inside(const TRect& rect) const;

    // A painter with the same origin, limited further to rect (this painter's coordinates).
    Painter Within(const TRect& rect) const { return Painter(m_target, m_origin, m_clip.Intersect(ToTarget(rect))); }

    const TRect& Clip() const { return m_clip; }
    TPoint Origin() const { return m_origin; }

    void FillRect(const TRect& rect, TColor color);
    // Draws the bitmap unscaled with its top-left corner at (x, y).
    void DrawBitmap(int x, int y, const TBitmap& bitmap);
    // Draws one line of text with its cell's top-left corner at (x, y).
    void DrawString(int x, int y, std::string_view utf8, TColor color, FontEngine& font);

private:
    Painter(TBitmap& target, TPoint origin, const TRect& clip) : m_target(target), m_origin(origin), m_clip(clip) {}
    TRect ToTarget(const TRect& rect) const { return rect.Offset(m_origin.X, m_origin.Y); }

    TBitmap& m_target;
    TPoint m_origin;
    TRect m_clip;
};
