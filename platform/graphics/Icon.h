// TIcon: the program's icon, read from an icon file and turned into ARGB pixels.
#pragma once

#include "platform/graphics/Types.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Reads an icon file (the ICO format: a directory of images, each a DIB of twice the icon's
// height with the colour rows first and the 1-bit AND mask after them). Of the images it takes
// the first of 32 x 32 pixels in 8 bits, or else the first. Only uncompressed 8-bit palette
// images are read, the kind the program's own icon holds; any other image is refused. The mask
// makes pixels transparent.
class TIcon {
public:
    // Replaces the icon by the named icon resource of the program. Throws "Resource <name> not
    // found" or "Icon image is not valid".
    void LoadFromResourceName(std::string_view name);
    // Replaces the icon by an icon file held in memory. Throws "Icon image is not valid".
    void LoadFromBytes(std::span<const std::uint8_t> bytes);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Row-major, top-down pixels as 0xAARRGGBB; alpha 0 is transparent.
    std::span<const std::uint32_t> Argb() const { return m_pixels; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};
