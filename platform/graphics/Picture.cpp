// TPicture: an image control's own copy of a picture, forwarding changes of its bitmap.
#include "Picture.h"

#include <utility>

void TPicture::Assign(const TGraphic& graphic)
{
    // Draw into a fresh bitmap first: the graphic may be this picture's own bitmap, and a JPEG
    // that fails to decode must leave the picture as it was.
    TBitmap copy(graphic.Width(), graphic.Height());
    graphic.DrawOn(copy, 0, 0);
    *Bitmap() = std::move(copy);
}

void TPicture::Clear()
{
    if (m_bitmap)
        m_bitmap->SetSize(0, 0);
}

TBitmap* TPicture::Bitmap()
{
    if (!m_bitmap) {
        m_bitmap = std::make_unique<TBitmap>();
        m_bitmap->SetOnChange([this](const TRect& rect) { Changed(rect); });
    }
    return m_bitmap.get();
}

void TPicture::SetOnChange(std::function<void(const TRect&)> handler) { m_onChange = std::move(handler); }

void TPicture::Changed(const TRect& rect)
{
    if (m_onChange)
        m_onChange(rect);
}
