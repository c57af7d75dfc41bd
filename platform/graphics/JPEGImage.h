// TJPEGImage: a JPEG picture, decoded with libjpeg when it is drawn.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/Stream.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Decodes a whole JPEG held in memory, as loading it into a TJPEGImage and asking for Decoded()
// does, without looking among the pictures decoded ahead. Throws as those two do.
TBitmap DecodeJpeg(std::span<const std::uint8_t> bytes);

class TJPEGImage final : public TGraphic {
public:
    // Takes in the rest of the stream and reads the image header; when the rest is a picture that
    // DecodedPictures decoded ahead, takes its pixels instead (see there).
    // Throws "JPEG error #<n>" with the decoder's message number when the header is bad, and
    // libjpeg's number for an image too big when it declares more than 2^25 pixels; a refused
    // stream leaves the image as it was.
    void LoadFromStream(TStream& stream);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    // Decodes (once; the result is kept) and draws unscaled at (x, y), clipped to the target.
    // Throws "JPEG error #<n>" on a fatal decoder error.
    void DrawOn(TBitmap& target, int x, int y) const override;
    const TBitmap* WholeBitmap() const override { return &Decoded(); }

    // The decoded picture, exactly Width() x Height(). Throws as DrawOn.
    const TBitmap& Decoded() const;

private:
    std::vector<std::uint8_t> m_data;
    int m_width = 0;
    int m_height = 0;
    mutable std::optional<TBitmap> m_decoded;
};
