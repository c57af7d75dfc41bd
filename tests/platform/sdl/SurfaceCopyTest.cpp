// The scaled copy to a surface, on software surfaces: every scale, both surface formats, clipping.
#include "platform/sdl/SurfaceCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Surfaces are filled with one marker colour, CopyScaled draws part of a small picture on them,
// and every surface pixel is read back. Inside the expected rectangle a pixel must show the
// picture pixel whose block it lies in; outside it must still be the marker. The rows run for two
// channel orders, and pixels are compared as 0x00RRGGBB, so one expectation serves both.
constexpr std::uint32_t Untouched = 0x00ABCDEF;

// A picture whose every pixel differs from its neighbours: 0x00XXYY00 by its place.
TBitmap Numbered(int width, int height)
{
    // Adding 1 to both coordinates keeps every pixel from being black, and the blue byte stays 0,
    // so none can equal Untouched, whose blue is 0xEF.
    TBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = std::uint32_t(x + 1) << 16 | std::uint32_t(y + 1) << 8;
    return picture;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface MakeSurface(int width, int height, std::uint32_t format)
{
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface);
    // Packs the marker in the surface's own channel order; filling with Untouched itself would
    // swap red and blue on a BGR888 surface.
    const std::uint32_t fill = SDL_MapRGB(surface->format, 0xAB, 0xCD, 0xEF);
    SDL_FillRect(surface.get(), nullptr, fill);
    return surface;
}

// The surface's pixel at (x, y) as 0x00RRGGBB, whatever its format.
std::uint32_t PixelAt(SDL_Surface* surface, int x, int y)
{
    // Rows lie pitch bytes apart, which may be more than width * 4, so the row is found in bytes.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
    std::uint32_t raw = 0;
    std::memcpy(&raw, row + std::ptrdiff_t(x) * 4, 4);
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// Rectangles are left, top, right, bottom, with the right and bottom edges outside. An empty
// covered means that the copy must report and change nothing.
struct Case {
    const char* what;
    int scale;
    TSize surface;
    TRect rect;     // in picture pixels
    TRect covered;  // what the copy must report, in surface pixels
};

}  // namespace

TEST(SurfaceCopy, ShowsEachPixelAsABlockInsideTheRectangleAndNothingElse)
{
    // The covered values come from cutting the rectangle to the picture, multiplying by the scale
    // and cutting to the surface. At scale 3, {5, 3, 7, 5} becomes {15, 9, 21, 15}, and a 20 x 14
    // surface leaves {15, 9, 20, 14}.
    const TBitmap picture = Numbered(7, 5);
    // clang-format off
    const Case cases[] = {
        {"scale 1, the whole picture",           1, {7, 5},   {0, 0, 7, 5},     {0, 0, 7, 5}},
        {"scale 1, a part",                      1, {7, 5},   {2, 1, 5, 4},     {2, 1, 5, 4}},
        {"scale 1, reaching past the picture",   1, {9, 9},   {-3, -2, 20, 3},  {0, 0, 7, 3}},
        {"scale 1, a smaller surface",           1, {4, 3},   {1, 1, 7, 5},     {1, 1, 4, 3}},
        {"scale 2, the whole picture",           2, {14, 10}, {0, 0, 7, 5},     {0, 0, 14, 10}},
        {"scale 2, a part",                      2, {14, 10}, {3, 2, 6, 5},     {6, 4, 12, 10}},
        {"scale 3, cut inside a block",          3, {10, 8},  {0, 0, 7, 5},     {0, 0, 10, 8}},
        {"scale 3, a part cut by the surface",   3, {20, 14}, {5, 3, 7, 5},     {15, 9, 20, 14}},
        {"scale 4, one pixel",                   4, {28, 20}, {6, 4, 7, 5},     {24, 16, 28, 20}},
        {"outside the picture",                  2, {14, 10}, {8, 0, 9, 5},     {}},
        {"outside the surface",                  2, {6, 6},   {4, 4, 7, 5},     {}},
    };
    // clang-format on
    for (const std::uint32_t format : {std::uint32_t(SDL_PIXELFORMAT_RGB888), std::uint32_t(SDL_PIXELFORMAT_BGR888)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (format == SDL_PIXELFORMAT_RGB888 ? ", in place" : ", converted"));
            Surface surface = MakeSurface(c.surface.Width, c.surface.Height, format);
            // Empty for each row, so the copy cannot lean on a size or contents left by the row
            // before.
            std::vector<std::uint32_t> buffer;
            EXPECT_EQ(CopyScaled(surface.get(), picture, c.rect, c.scale, buffer), c.covered);
            for (int y = 0; y < c.surface.Height; ++y)
                for (int x = 0; x < c.surface.Width; ++x) {
                    // Integer division leads back to the source: at scale 3, columns 15 to 17 show
                    // picture column 5. Contains is tested first because a surface may be larger
                    // than the picture, and the lookup would then leave it.
                    const std::uint32_t expected =
                        c.covered.Contains({x, y}) ? picture.ScanLine(y / c.scale)[x / c.scale] : Untouched;
                    ASSERT_EQ(PixelAt(surface.get(), x, y), expected) << "at " << x << ", " << y;
                }
        }
    }
}
