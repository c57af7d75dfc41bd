// TWinControl: a control that holds other controls and clips them to itself.
#pragma once

#include "platform/controls/Control.h"

#include <vector>

class Painter;

// Stacking, bottom to top: the plain controls (pictures, labels) in the order they were put on
// this parent, then the windowed ones (panels) in the same order. So every panel lies above every
// picture and label of the same parent, and among either kind the later lies above the earlier.
// Children are clipped to this control's rectangle. A parent does not own its children (their
// owner does); when it goes, they are left without a parent.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }

    // The topmost visible control at a point of this control's coordinates: a child, a child of
    // a child and so on, or this control itself where no child is; nullptr outside it.
    TControl* ControlAtPos(TPoint point);

    // Paints this control and then its visible children bottom to top.
    void PaintTree(Painter& painter);

protected:
    // The area that alClient children fill, in this control's coordinates.
    virtual TRect AlignArea() const { return ClientRect(); }
    void Resized() override;
    // The children move with this control, onto its new window or off any.
    void WindowChanged() override;

private:
    friend class TControl;

    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);
    // Calls visit for the visible children bottom to top (topToBottom reverses the order).
    template <class Visit>
    void ForEachVisibleChild(bool topToBottom, Visit visit) const;

    std::vector<TControl*> m_controls;
};
