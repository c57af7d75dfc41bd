// TPicture: an image control's own copy of a picture, forwarding changes of its bitmap.
#include "platform/graphics/Picture.h"

#include <utility>

namespace {

// A fresh bitmap holding the graphic's pixels, sharing them where the graphic keeps them as a
// bitmap. A JPEG is decoded before the copy exists: one that fails to decode then never costs a
// second bitmap of the size its header declares.
TBitmap CopyOf(const TGraphic& graphic)
{
    if (const TBitmap* whole = graphic.WholeBitmap())
        return *whole;
    TBitmap copy(graphic.Width(), graphic.Height());
    graphic.DrawOn(copy, 0, 0);
    return copy;
}

}  // namespace

void TPicture::Assign(const TGraphic& graphic)
{
    // Copy first: the graphic may be this picture's own bitmap, and a JPEG that fails to decode
    // must leave the picture as it was.
    *Bitmap() = CopyOf(graphic);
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
