// HintWindow: the tooltip, a small pale yellow box of text shown near the pointer.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Types.h"

#include <string_view>

class Backend;
class FontEngine;

// The tooltip in the standard look: a box in the info-background colour (clInfoBk, pale yellow)
// with a thin window-frame border and info-text (black) text in the window font, its top-left
// corner below the pointer (leaving room for the pointer's shape) and moved as far as needed to
// stay on the screen. It is a popup of the backend, above every window; there is one at a time.
class HintWindow {
public:
    // Room between the border and the text, left and right, and above and below.
    static constexpr int PaddingX = 2;
    static constexpr int PaddingY = 1;
    explicit HintWindow(Backend& backend) : m_backend(backend) {}

    // Shows text (UTF-8) for the pointer at a point of the screen, replacing any shown tooltip.
    void Show(TPoint pointerOnScreen, std::string_view utf8, FontEngine& font);
    void Hide();
    bool Visible() const { return m_visible; }

    // The tooltip's picture: the box sized to the text. The backend places it (PlacePopup in
    // platform/backend/Placement.h).
    static TBitmap Render(std::string_view utf8, FontEngine& font);

private:
    Backend& m_backend;
    bool m_visible = false;
};
