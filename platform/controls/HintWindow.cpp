// HintWindow: drawing and placing the tooltip.
#include "platform/controls/HintWindow.h"

#include "platform/controls/Backend.h"
#include "platform/graphics/Colors.h"

#include <algorithm>

// Draws the tooltip as a bitmap and hands it to the backend as a popup. Show renders the text
// afresh on each call and sets the flag that lets the next Hide reach the backend; further hides
// do nothing. Place is arithmetic on screen coordinates alone.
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
    // One border pixel plus padding on both sides: a text of 50 x 13 gives a box of 56 x 17.
    const int width = text.Width + 2 * (1 + PaddingX);
    const int height = text.Height + 2 * (1 + PaddingY);
    TBitmap picture(width, height, clWindowFrame);
    TCanvas& canvas = *picture.Canvas();
    const TRect inside{1, 1, width - 1, height - 1};
    canvas.FillRect(inside, clInfoBk);
    font.DrawString(picture, 1 + PaddingX, 1 + PaddingY, utf8, clInfoText, inside);
    return picture;
}

TPoint HintWindow::Place(TPoint pointerOnScreen, TSize size, const TRect& screen, int belowPointer)
{
    TPoint at{pointerOnScreen.X, pointerOnScreen.Y + belowPointer};
    // Past the right edge, slide left; past the bottom, go above the pointer instead.
    if (at.X + size.Width > screen.Right)
        at.X = screen.Right - size.Width;
    if (at.Y + size.Height > screen.Bottom)
        at.Y = pointerOnScreen.Y - size.Height;
    // Clamped last, so a box too large for the screen loses its right or bottom part, not its
    // start.
    at.X = std::max(at.X, screen.Left);
    at.Y = std::max(at.Y, screen.Top);
    return at;
}
