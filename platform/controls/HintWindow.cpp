// HintWindow: drawing the tooltip and handing it to the backend.
#include "platform/controls/HintWindow.h"

#include "platform/backend/Backend.h"
#include "platform/graphics/Colors.h"

// Renders the tooltip to a finished bitmap and hands it to the backend's popup, keeping a flag so
// that Hide calls the backend only while one is up.
void HintWindow::Show(TPoint pointerOnScreen, std::string_view utf8, FontEngine& font)
{
    m_backend.ShowPopup(pointerOnScreen, Render(utf8, font));
    m_visible = true;
}

void HintWindow::Hide()
{
    if (!m_visible)
        return;
    m_visible = false;
    m_backend.HidePopup();
}

TBitmap HintWindow::Render(std::string_view utf8, FontEngine& font)
{
    const TSize text = font.TextExtent(utf8);
    // Border and padding count on both sides: a text of 50 by 13 gives a picture of 56 by 17, with
    // the text at (3, 2).
    const int width = text.Width + 2 * (1 + PaddingX);
    const int height = text.Height + 2 * (1 + PaddingY);
    TBitmap picture(width, height, clWindowFrame);
    TCanvas& canvas = *picture.Canvas();
    const TRect inside{1, 1, width - 1, height - 1};
    canvas.FillRect(inside, clInfoBk);
    font.DrawString(picture, 1 + PaddingX, 1 + PaddingY, utf8, clInfoText, inside);
    return picture;
}
