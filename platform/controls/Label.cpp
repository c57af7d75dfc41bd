// TLabel: its caption, its size to the text, and its drawing.
#include "platform/controls/Label.h"

#include "platform/text/Cp1250.h"
#include "platform/controls/Painter.h"

// Keeps a caption in windows-1250 and in UTF-8 and draws the latter, over a filled background when
// opaque. A new caption or font repaints the label and then refits it to its text; a change of
// window refits it too, since the measuring font engine comes from there.
TLabel::TLabel(TComponent* owner) : TControl(owner)
{
    m_font.SetOnChange([this] { FontChanged(); });
}

void TLabel::SetCaption(std::string_view caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_text = cp1250::ToUtf8(m_caption);
    // The repaint cannot be left to AdjustSize, which does nothing for a fixed-size label.
    Invalidate();
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Invalidate();
}

void TLabel::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    // A transparent label never draws this colour, so it is only stored until the label turns
    // opaque.
    if (!m_transparent)
        Invalidate();
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    // Switching off keeps the current bounds, as AdjustSize then returns at once.
    AdjustSize();
}

// An opaque label fills its rectangle before the text.
bool TLabel::Opaque() const { return !m_transparent; }

void TLabel::Paint(Painter& painter)
{
    if (!m_transparent)
        painter.FillRect(ClientRect(), m_color);
    if (m_text.empty())
        return;
    if (FontEngine* font = FontFor(m_font))
        painter.DrawString(0, 0, m_text, m_font.Color(), *font);
}

void TLabel::WindowChanged() { AdjustSize(); }

void TLabel::FontChanged()
{
    Invalidate();
    AdjustSize();
}

void TLabel::AdjustSize()
{
    if (!m_autoSize)
        return;
    FontEngine* font = FontFor(m_font);
    if (!font)
        return;
    const TSize extent = font->TextExtent(m_text.empty() ? std::string_view(" ") : std::string_view(m_text));
    SetBounds(Left(), Top(), extent.Width, extent.Height);
}
