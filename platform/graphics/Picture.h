// TPicture: what an image control shows; always its own independent bitmap.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

#include <functional>
#include <memory>

// The picture forwards its bitmap's changes to its own handler, so it stays where it was made:
// it is neither copied nor moved.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Takes a copy of the graphic's pixels (a JPEG is decoded here). Writing the source
    // afterwards never changes the picture, and the other way round; until one of them is
    // written, a bitmap or a decoded JPEG shares its pixels with the picture. The picture keeps the same
    // bitmap object, so a Bitmap() pointer taken earlier stays valid.
    void Assign(const TGraphic& graphic);
    // Makes the picture empty (its bitmap 0 x 0).
    void Clear();

    bool Empty() const { return !m_bitmap || m_bitmap->Empty(); }
    int Width() const { return m_bitmap ? m_bitmap->Width() : 0; }
    int Height() const { return m_bitmap ? m_bitmap->Height() : 0; }

    // The picture's own bitmap; an empty picture gets an empty bitmap on first ask.
    TBitmap* Bitmap();
    const TBitmap* Bitmap() const { return m_bitmap.get(); }

    // Called with the changed rectangle (picture pixels) after Assign, Clear, and every drawing
    // operation on Bitmap()'s canvas; an image control uses it to repaint just that part.
    void SetOnChange(std::function<void(const TRect&)> handler);

private:
    void Changed(const TRect& rect);

    std::unique_ptr<TBitmap> m_bitmap;
    std::function<void(const TRect&)> m_onChange;
};
