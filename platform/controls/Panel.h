// TPanel: a child window that holds controls, clips them, and hides and shows them with itself.
#pragma once

#include "platform/controls/WinControl.h"

// A panel fills its rectangle with its colour and, with a raised outer bevel (the default),
// draws a one-pixel bevel around its edge: light on the top and left, dark on the bottom and
// right. Its children lie in its coordinates, clipped to its rectangle; children that fill it
// (alClient) keep clear of the bevel.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner) : TWinControl(owner) {}

    void SetColor(TColor color);
    void SetBevelOuter(TBevelCut bevel);

    void Paint(Painter& painter) override;
    bool Opaque() const override;

protected:
    TRect AlignArea() const override;

private:
    TColor m_color = clBtnFace;
    TBevelCut m_bevelOuter = bvRaised;
};
