// TControl: a rectangle on a window that can be shown, hidden, painted and clicked.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/controls/Component.h"
#include "platform/controls/Events.h"
#include "platform/controls/Font.h"

#include <string>
#include <string_view>

class FontEngine;
class MouseDispatcher;
class Painter;
class TForm;
class TWinControl;

// A control lives in its parent's client area: Left and Top are pixels from the parent's
// top-left corner. It is drawn clipped to its own rectangle and to every parent's, and it is on
// screen only while it and all its parents are visible (Showing). Changes never draw at once:
// they mark part of the window dirty, and the window repaints that part once the running handler
// has returned to the message loop.
//
// Events are public members the window assigns; X and Y given to handlers are the control's own
// pixels. The mouse rules (which control gets which event) are the dispatcher's: see
// MouseDispatcher.h.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int left) { SetBounds(left, m_top, m_width, m_height); }
    void SetTop(int top) { SetBounds(m_left, top, m_width, m_height); }
    void SetWidth(int width) { SetBounds(m_left, m_top, width, m_height); }
    void SetHeight(int height) { SetBounds(m_left, m_top, m_width, height); }
    void SetBounds(int left, int top, int width, int height);
    // The control's rectangle in its parent's coordinates, and in its own.
    TRect BoundsRect() const { return Bounds(m_left, m_top, m_width, m_height); }
    TRect ClientRect() const { return {0, 0, m_width, m_height}; }

    TWinControl* Parent() const { return m_parent; }
    // Puts the control on a parent, above every control already there of its kind.
    void SetParent(TWinControl* parent);

    bool Visible() const { return m_visible; }
    // Showing or hiding a control repaints the area it covers; setting the visibility it
    // already has does nothing at all.
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Whether the control is on screen: it and every parent visible, on a shown window.
    bool Showing() const;

    // alClient keeps the control the size of its parent's client area.
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);

    // The pointer's shape while it is over the control.
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor) { m_cursor = cursor; }
    // The tooltip text (windows-1250), shown only while ShowHint is on.
    const std::string& Hint() const { return m_hint; }
    void SetHint(std::string_view hint) { m_hint = hint; }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool showHint) { m_showHint = showHint; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Repaints the whole control once the running handler has returned to the loop.
    void Invalidate() { InvalidateRect(ClientRect()); }

    // The window the control is on (through its parents), or nullptr.
    TForm* ParentForm() const;
    // The control's top-left corner in the window's client coordinates.
    TPoint WindowOrigin() const;
    // The part of the window where the control can show: its rectangle clipped by every
    // parent, in window client coordinates.
    TRect VisibleArea() const;

    // Windowed controls (panels, the form) are containers and lie above the pictures and
    // labels of their parent.
    virtual bool IsWindowed() const { return false; }

    // Draws the control itself (not its children) in its own coordinates. The painter is already
    // clipped to the control, its parents and the area being repainted.
    virtual void Paint(Painter& painter);
    // Whether Paint covers every pixel of the control's rectangle, so that what lies below it
    // need not be painted there.
    virtual bool Opaque() const { return false; }

protected:
    // Marks a rectangle of the control's own coordinates dirty, clipped to the control and its
    // parents; nothing happens while the control is not showing.
    void InvalidateRect(const TRect& rect);
    // The engine that measures and draws a font, as the control's window hands it on, or nullptr
    // while the control is on no window.
    FontEngine* FontFor(const TFont& font) const;

    // Called after the control has got a new parent, and after its size has changed.
    virtual void ParentChanged() {}
    virtual void Resized() {}
    // Called after the control has been put on a window or taken off one, by a new parent of its
    // own or of a parent's; FontFor may answer differently from then on.
    virtual void WindowChanged() {}
    // The window, if this control is one; lets a control reach its window while it is being
    // destroyed, without a cast.
    virtual TForm* AsForm() { return nullptr; }
    // Where dirty rectangles of a control without a parent go (the form collects them).
    virtual void RootInvalidated(const TRect&) {}

private:
    friend class MouseDispatcher;
    friend class TWinControl;

    void FireClick();
    void FireMouseDown(TMouseButton button, TShiftState shift, TPoint at);
    void FireMouseUp(TMouseButton button, TShiftState shift, TPoint at);
    void FireMouseMove(TShiftState shift, TPoint at);
    // Called when the control (with its children) is withdrawn from the screen for good or for a
    // while: hidden, moved to another parent or destroyed. The window drops any pointer state held
    // on it (hover, capture, a tooltip).
    void ReportWithdrawn();

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    TWinControl* m_parent = nullptr;
    bool m_visible = true;
    TAlign m_align = alNone;
    TCursor m_cursor = crDefault;
    std::string m_hint;
    bool m_showHint = false;
};
