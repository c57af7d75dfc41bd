// TLabel: one line of text, left-aligned at the control's top-left corner.
#pragma once

#include "platform/controls/Control.h"

#include <string>
#include <string_view>

// The caption is kept in windows-1250 bytes, as the program keeps its texts, and drawn in the
// label's font (the window font unless changed). An opaque label first fills its rectangle with
// its colour; a transparent one draws only its text, so what lies below shows through. Either
// way the label takes the mouse over its whole rectangle.
//
// A label sized to its text (AutoSize, on by default as in the GUI library) takes the text's
// extent whenever its caption or font changes or AutoSize is switched on, keeping its left edge,
// so it grows to the right; an empty caption measures as one space. It measures with the font
// engine its window hands on, so a label on no window keeps its size until it is put on one
// (directly or with its parent), and measures then. Bounds set while AutoSize is on stand until
// the next such change; a fixed-size label switches it off. Setting the caption it already has
// does nothing at all.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);

    void SetTransparent(bool transparent);
    // The fill of an opaque label.
    void SetColor(TColor color);
    void SetAutoSize(bool autoSize);
    TFont* Font() { return &m_font; }

    void Paint(Painter& painter) override;
    bool Opaque() const override;

protected:
    void WindowChanged() override;

private:
    void FontChanged();
    void AdjustSize();

    std::string m_caption;
    std::string m_text;  // the caption in UTF-8, for the font engine
    bool m_transparent = false;
    TColor m_color = clBtnFace;
    bool m_autoSize = true;
    TFont m_font;
};
