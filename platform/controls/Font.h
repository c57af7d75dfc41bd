// TFont: the face, character height and colour a control draws its text in.
#pragma once

#include "platform/graphics/Colors.h"

#include <functional>
#include <string>
#include <utility>

// The window font: "MS Sans Serif" with a character height of 11 pixels (8 points at 96 pixels
// per inch), in the window-text colour. Every control starts with it.
class TFont {
public:
    static constexpr const char* DefaultName = "MS Sans Serif";
    static constexpr int DefaultHeight = 11;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { Update(m_name, std::move(name)); }
    // The character height in pixels (the cell height is the font's own, about 13 for 11).
    int Height() const { return m_height; }
    void SetHeight(int height) { Update(m_height, height); }
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { Update(m_color, color); }

    // Called after a setting has really changed; the owning control repaints and resizes.
    void SetOnChange(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    template <class T>
    void Update(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        if (m_onChange)
            m_onChange();
    }

    std::string m_name = DefaultName;
    int m_height = DefaultHeight;
    TColor m_color = clWindowText;
    std::function<void()> m_onChange;
};
