// The base of every picture kind: something that has a size and can be drawn on a bitmap.
#pragma once

class TBitmap;

class TGraphic {
public:
    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() == 0 || Height() == 0; }

    // Draws the picture unscaled with its top-left corner at (x, y) of the target, clipped to
    // the target. Pixels of the target outside the picture keep their values. It only writes
    // pixels: TCanvas::Draw, the way the program draws, also reports the change to the target.
    virtual void DrawOn(TBitmap& target, int x, int y) const = 0;

    // The picture's pixels as a bitmap of the picture's size, when it keeps them as one (a bitmap
    // is its own, a JPEG its decoded pixels); null otherwise. A copy of it shares the pixels, so a
    // picture drawn whole, or assigned, need not be copied. Throws as DrawOn.
    virtual const TBitmap* WholeBitmap() const { return nullptr; }
};
