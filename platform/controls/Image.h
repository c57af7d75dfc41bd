// TImage: a control that shows a picture unscaled from its top-left corner.
#pragma once

#include "platform/graphics/Picture.h"
#include "platform/controls/Control.h"

// The picture is drawn with its top-left corner at the control's, clipped to the control;
// where there is no picture nothing is drawn (what lies below shows). Drawing on the picture's
// bitmap repaints just the changed rectangle of the control. An image takes the mouse over its
// whole rectangle.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);

    // The picture is the control's own; Assign copies into it.
    TPicture* Picture() { return &m_picture; }
    const TPicture* Picture() const { return &m_picture; }

    // Sized to its picture: the control takes the picture's size whenever the picture changes.
    void SetAutoSize(bool autoSize);

    void Paint(Painter& painter) override;
    bool Opaque() const override;

private:
    void PictureChanged(const TRect& rect);
    void FitPicture();

    TPicture m_picture;
    bool m_autoSize = false;
};
