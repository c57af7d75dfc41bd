// SurfaceCopy: one copy loop for every scale, writing in place when the surface has the frame's format.
#include "platform/sdl/SurfaceCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Writes one block row: each source pixel as scale pixels, the last block cut at width.
void WriteBlockRow(std::uint32_t* row, const std::uint32_t* source, int width, int scale, int sourceWidth)
{
    const int whole = width / scale;  // blocks the surface shows in full
    if (scale == 1) {
        std::copy_n(source, width, row);
        return;
    }
    if (scale == 2) {
        for (int x = 0; x < whole; ++x)
            row[2 * x] = row[2 * x + 1] = source[x];
    } else {
        for (int x = 0; x < whole; ++x)
            std::fill_n(row + std::size_t(x) * std::size_t(scale), scale, source[x]);
    }
    std::fill(row + std::size_t(whole) * std::size_t(scale), row + width, source[whole < sourceWidth ? whole : 0]);
}

}  // namespace

TRect CopyScaled(SDL_Surface* surface, const TBitmap& picture, const TRect& rect, int scale,
    std::vector<std::uint32_t>& buffer)
{
    const TRect area = rect.Intersect({0, 0, picture.Width(), picture.Height()});
    if (area.IsEmpty())
        return {};
    const TRect target = TRect{area.Left * scale, area.Top * scale, area.Right * scale, area.Bottom * scale}.Intersect(
        {0, 0, surface->w, surface->h});
    if (target.IsEmpty())
        return {};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return {};
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(target.Top) * surface->pitch
        + std::ptrdiff_t(target.Left) * surface->format->BytesPerPixel;
    const int width = target.Width();
    const int height = target.Height();
    // A surface in the frame's own format (the usual X visual) is written in place; any other is
    // converted once, from the frame itself at scale 1 and from a scaled buffer otherwise.
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
    if (!direct && scale == 1) {
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, picture.ScanLine(area.Top) + area.Left,
            picture.Width() * int(sizeof(std::uint32_t)), surface->format->format, pixels, surface->pitch);
    } else {
        std::size_t pitch = std::size_t(surface->pitch);
        std::uint8_t* out = pixels;
        if (!direct) {
            pitch = std::size_t(width) * sizeof(std::uint32_t);
            buffer.resize(std::size_t(width) * std::size_t(height));
            out = reinterpret_cast<std::uint8_t*>(buffer.data());
        }
        // Each block row is written once and copied down for the block's other rows. The target
        // starts on a block's edge (the area lies inside the picture); only its right and bottom
        // can be cut by the surface.
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * pitch);
            if (y > 0 && (target.Top + y) % scale != 0)
                std::memcpy(row, out + std::size_t(y - 1) * pitch, std::size_t(width) * sizeof(std::uint32_t));
            else
                WriteBlockRow(row, picture.ScanLine((target.Top + y) / scale) + area.Left, width, scale, area.Width());
        }
        if (!direct)
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, buffer.data(), int(pitch), surface->format->format,
                pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return target;
}

void ShowWholePicture(SDL_Window* window, const TBitmap& picture, int scale, std::vector<std::uint32_t>& buffer)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    CopyScaled(surface, picture, {0, 0, picture.Width(), picture.Height()}, scale, buffer);
    SDL_UpdateWindowSurface(window);
}
