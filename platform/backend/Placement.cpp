// Placement: the main window centred on the work area, the tooltip below the pointer and on screen, the modal box over
// the window.
#include "platform/backend/Placement.h"

#include <algorithm>

TPoint CentredOn(TSize window, const TRect& area)
{
    return {area.Left + (area.Width() - window.Width) / 2, area.Top + (area.Height() - window.Height) / 2};
}

PopupPlacement PlacePopup(TPoint pointerOnScreen, TSize content, int scale, const TRect& screen)
{
    const TSize size{content.Width * scale, content.Height * scale};
    TPoint at{pointerOnScreen.X, pointerOnScreen.Y + PopupBelowPointer * scale};
    if (at.X + size.Width > screen.Right)
        at.X = screen.Right - size.Width;
    if (at.Y + size.Height > screen.Bottom)
        at.Y = pointerOnScreen.Y - size.Height;
    at.X = std::max(at.X, screen.Left);
    at.Y = std::max(at.Y, screen.Top);
    return {at, size};
}

TPoint PlaceModalBox(TSize box, const std::optional<TRect>& window, const TRect& area, int titleHeight)
{
    TPoint at = CentredOn(box, window.value_or(area));
    at.X = std::max(std::min(at.X, area.Right - box.Width), area.Left);
    at.Y = std::max(std::min(at.Y, area.Bottom - box.Height), area.Top + titleHeight);
    return at;
}
