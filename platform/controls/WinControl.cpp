// TWinControl: children, their stacking, hit-testing and painting.
#include "platform/controls/WinControl.h"

#include "platform/controls/Painter.h"

#include <algorithm>
#include <vector>

TWinControl::~TWinControl()
{
    // The children stay with their owner and just lose this parent. Tell the window they are
    // gone from it now, while they can still reach it through this control.
    for (TControl* child : m_controls) {
        child->ReportWithdrawn();
        child->m_parent = nullptr;
    }
}

template <class Visit>
void TWinControl::ForEachVisibleChild(bool topToBottom, Visit visit) const
{
    // Two passes give the stacking: plain controls first, windowed ones above them.
    const auto pass = [&](bool windowed) {
        const auto matches = [&](TControl* child) { return child->Visible() && child->IsWindowed() == windowed; };
        if (topToBottom) {
            for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
                if (matches(*it) && visit(**it))
                    return true;
            }
        } else {
            for (TControl* child : m_controls) {
                if (matches(child) && visit(*child))
                    return true;
            }
        }
        return false;
    };
    if (topToBottom) {
        if (!pass(true))
            pass(false);
    } else {
        if (!pass(false))
            pass(true);
    }
}

TControl* TWinControl::ControlAtPos(TPoint point)
{
    if (!ClientRect().Contains(point))
        return nullptr;
    TControl* found = this;
    ForEachVisibleChild(true, [&](TControl& child) {
        if (!child.BoundsRect().Contains(point))
            return false;
        const TPoint inner{point.X - child.Left(), point.Y - child.Top()};
        found = child.IsWindowed() ? static_cast<TWinControl&>(child).ControlAtPos(inner) : &child;
        return true;
    });
    return found;
}

namespace {

// The parts of rect outside hole: at most four rectangles (above, below, left, right).
void SubtractInto(std::vector<TRect>& pieces, const TRect& rect, const TRect& hole)
{
    const TRect cut = rect.Intersect(hole);
    if (cut.IsEmpty()) {
        pieces.push_back(rect);
        return;
    }
    const TRect parts[] = {{rect.Left, rect.Top, rect.Right, cut.Top}, {rect.Left, cut.Bottom, rect.Right, rect.Bottom},
        {rect.Left, cut.Top, cut.Left, cut.Bottom}, {cut.Right, cut.Top, rect.Right, cut.Bottom}};
    for (const TRect& part : parts)
        if (!part.IsEmpty())
            pieces.push_back(part);
}

}  // namespace

void TWinControl::PaintTree(Painter& painter)
{
    // Each part is painted only where no opaque control above it will paint over it: the window's
    // background and the skin under the board panel would otherwise be drawn and overwritten on
    // every step. Rectangles are in this control's own coordinates.
    std::vector<TControl*> children;  // bottom to top
    ForEachVisibleChild(false, [&](TControl& child) {
        children.push_back(&child);
        return false;
    });
    const TRect clip = painter.Clip().Offset(-painter.Origin().X, -painter.Origin().Y);
    // The pieces of rect that the opaque children from index `above` up leave showing.
    const auto showing = [&](const TRect& rect, std::size_t above) {
        std::vector<TRect> pieces;
        if (!rect.IsEmpty())
            pieces.push_back(rect);
        for (std::size_t i = above; i < children.size() && !pieces.empty(); ++i) {
            if (!children[i]->Opaque())
                continue;
            std::vector<TRect> left;
            for (const TRect& piece : pieces)
                SubtractInto(left, piece, children[i]->BoundsRect());
            pieces = std::move(left);
        }
        return pieces;
    };
    for (const TRect& piece : showing(clip, 0)) {
        Painter part = painter.Within(piece);
        Paint(part);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        TControl& child = *children[i];
        const TRect bounds = child.BoundsRect();
        for (const TRect& piece : showing(clip.Intersect(bounds), i + 1)) {
            Painter inner = painter.Inside(bounds).Within(piece.Offset(-bounds.Left, -bounds.Top));
            if (child.IsWindowed())
                static_cast<TWinControl&>(child).PaintTree(inner);
            else
                child.Paint(inner);
        }
    }
}

void TWinControl::Resized()
{
    const TRect area = AlignArea();
    for (TControl* child : m_controls) {
        if (child->Align() == alClient)
            child->SetBounds(area.Left, area.Top, area.Width(), area.Height());
    }
}

void TWinControl::WindowChanged()
{
    for (TControl* child : m_controls)
        child->WindowChanged();
}

void TWinControl::InsertControl(TControl& control) { m_controls.push_back(&control); }

void TWinControl::RemoveControl(TControl& control) { std::erase(m_controls, &control); }
