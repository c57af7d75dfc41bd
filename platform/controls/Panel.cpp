// TPanel: its face and bevel.
#include "platform/controls/Panel.h"

#include "platform/controls/Painter.h"

// Draws a panel as a filled face with an optional one-pixel bevel, and keeps aligned children off
// that bevel. Setters ignore an unchanged value; otherwise they store it and ask for a repaint.
void TPanel::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    // AlignArea depends on the bevel, so alClient children must be fitted again.
    Resized();
    Invalidate();
}

// The face covers the whole rectangle and the bevel lies on it.
bool TPanel::Opaque() const { return true; }

void TPanel::Paint(Painter& painter)
{
    const TRect face = ClientRect();
    painter.FillRect(face, m_color);
    if (m_bevelOuter == bvNone)
        return;
    const TColor light = m_bevelOuter == bvRaised ? clBtnHighlight : clBtnShadow;
    const TColor dark = m_bevelOuter == bvRaised ? clBtnShadow : clBtnHighlight;
    painter.FillRect({face.Left, face.Top, face.Right, face.Top + 1}, light);
    painter.FillRect({face.Left, face.Top, face.Left + 1, face.Bottom}, light);
    // Drawn after the light edges, so the top-right and bottom-left corner pixels end up dark.
    painter.FillRect({face.Left, face.Bottom - 1, face.Right, face.Bottom}, dark);
    painter.FillRect({face.Right - 1, face.Top, face.Right, face.Bottom}, dark);
}

TRect TPanel::AlignArea() const
{
    const TRect area = ClientRect();
    // A 200 by 100 area with a bevel leaves 198 by 98.
    return m_bevelOuter == bvNone ? area : TRect{area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1};
}
