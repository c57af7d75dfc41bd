// TImage: painting a picture and repainting the parts of it that change.
#include "platform/controls/Image.h"

#include "platform/controls/Painter.h"

#include <utility>

TImage::TImage(TComponent* owner) : TControl(owner)
{
    m_picture.SetOnChange([this](const TRect& rect) { PictureChanged(rect); });
}

void TImage::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    FitPicture();
}

void TImage::Paint(Painter& painter)
{
    if (const TBitmap* bitmap = std::as_const(m_picture).Bitmap())
        painter.DrawBitmap(0, 0, *bitmap);
}

bool TImage::Opaque() const
{
    // The pixels have no transparency; a picture at least the control's size covers it.
    const TBitmap* bitmap = std::as_const(m_picture).Bitmap();
    return bitmap && bitmap->Width() >= Width() && bitmap->Height() >= Height();
}

void TImage::PictureChanged(const TRect& rect)
{
    // The rectangle is in picture pixels, which are the control's own: the picture sits at the
    // top-left corner. A picture that shrank reports its old extent too.
    InvalidateRect(rect);
    FitPicture();
}

void TImage::FitPicture()
{
    if (m_autoSize && !m_picture.Empty())
        SetBounds(Left(), Top(), m_picture.Width(), m_picture.Height());
}
