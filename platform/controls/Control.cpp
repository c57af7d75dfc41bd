// TControl: geometry, visibility, dirty marking and the firing of mouse events.
#include "platform/controls/Control.h"

#include "platform/controls/Form.h"
#include "platform/controls/WinControl.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl()
{
    // The window is found by climbing m_parent, so the report goes out while the control is still
    // linked. For a control without a parent, AsForm answers nullptr here even if the object was a
    // form, since the derived parts are already destroyed.
    ReportWithdrawn();
    if (m_parent)
        m_parent->RemoveControl(*this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Clamped before the comparison: a width of -5 on a control already 0 wide counts as no
    // change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    const TRect before = BoundsRect();
    const bool resized = width != m_width || height != m_height;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    // The parent is told, as the old place may lie outside the new bounds. Moving a 10x10 control
    // from (0, 0) to (30, 0) marks one 40x10 rectangle.
    if (m_parent && m_visible)
        m_parent->InvalidateRect(before.Union(BoundsRect()));
    if (resized)
        Resized();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent)
        return;
    // Kept for the comparison at the end: a move between two panels of one form calls
    // ParentChanged but not WindowChanged.
    const TForm* formBefore = ParentForm();
    if (m_parent) {
        // Has to precede the change of m_parent, or the report would go to the new window instead
        // of the old one.
        ReportWithdrawn();
        if (m_visible)
            m_parent->InvalidateRect(BoundsRect());
        m_parent->RemoveControl(*this);
    }
    m_parent = parent;
    if (m_parent) {
        m_parent->InsertControl(*this);
        if (m_align == alClient)
            m_parent->Resized();
        if (m_visible)
            m_parent->InvalidateRect(BoundsRect());
    }
    ParentChanged();
    if (ParentForm() != formBefore)
        WindowChanged();
}

void TControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Goes through the parent because the control's own InvalidateRect returns at once when it has
    // just been hidden.
    if (m_parent)
        m_parent->InvalidateRect(BoundsRect());
    if (!visible)
        ReportWithdrawn();
}

bool TControl::Showing() const
{
    for (const TControl* control = this; control; control = control->m_parent) {
        if (!control->m_visible)
            return false;
    }
    return ParentForm() != nullptr;
}

void TControl::SetAlign(TAlign align)
{
    if (align == m_align)
        return;
    m_align = align;
    if (m_parent && m_align == alClient)
        m_parent->Resized();
}

TForm* TControl::ParentForm() const
{
    TControl* control = const_cast<TControl*>(this);
    while (control->m_parent)
        control = control->m_parent;
    return control->AsForm();
}

TPoint TControl::WindowOrigin() const
{
    TPoint origin;
    // Stops at the root without adding its position, since the result is relative to the root's
    // client area. A control at (5, 6) in a panel at (10, 20) of the form gives (15, 26).
    for (const TControl* control = this; control->m_parent; control = control->m_parent) {
        origin.X += control->m_left;
        origin.Y += control->m_top;
    }
    return origin;
}

TRect TControl::VisibleArea() const
{
    const TPoint origin = WindowOrigin();
    TRect area = ClientRect().Offset(origin.X, origin.Y);
    // Steps back from the control's origin to each parent's in turn. A control 20 wide at x 90, in
    // a panel 100 wide at x 10 of the form, spans 100 to 120; the panel spans 10 to 110, leaving
    // 100 to 110.
    TPoint parentOrigin = origin;
    for (const TControl* control = this; control->m_parent; control = control->m_parent) {
        parentOrigin.X -= control->m_left;
        parentOrigin.Y -= control->m_top;
        area = area.Intersect(control->m_parent->ClientRect().Offset(parentOrigin.X, parentOrigin.Y));
    }
    return area;
}

void TControl::Paint(Painter&) {}

void TControl::InvalidateRect(const TRect& rect)
{
    if (!m_visible)
        return;
    // Every level clips to itself, then shifts into its parent's coordinates; a hidden ancestor or
    // an empty remainder ends the climb before RootInvalidated.
    const TRect clipped = rect.Intersect(ClientRect());
    if (clipped.IsEmpty())
        return;
    if (m_parent)
        m_parent->InvalidateRect(clipped.Offset(m_left, m_top));
    else
        RootInvalidated(clipped);
}

FontEngine* TControl::FontFor(const TFont& font) const
{
    const TForm* form = ParentForm();
    return form ? &form->FontEngineFor(font) : nullptr;
}

void TControl::ReportWithdrawn()
{
    if (TForm* form = ParentForm())
        form->ControlWithdrawn(*this);
}

void TControl::FireClick()
{
    if (OnClick)
        OnClick(this);
}

void TControl::FireMouseDown(TMouseButton button, TShiftState shift, TPoint at)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, at.X, at.Y);
}

void TControl::FireMouseUp(TMouseButton button, TShiftState shift, TPoint at)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, at.X, at.Y);
}

void TControl::FireMouseMove(TShiftState shift, TPoint at)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, at.X, at.Y);
}
