// The embedded bitmap face opened through SDL_ttf (FreeType), measuring and drawing one line of text.
#include "platform/sdl/TtfFont.h"

#include "assets/EmbeddedResources.h"
#include "platform/graphics/Exception.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <span>
#include <string>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// The face's bytes from the table built into the program. The face stands in for a system
// font, so it is looked up in the program's own table rather than in whatever table is
// installed: a test that installs fixtures of its own still draws text in the real face.
std::span<const std::uint8_t> WindowFaceBytes()
{
    for (const ResourceEntry& entry : EmbeddedResources())
        if (entry.Kind == ResourceKind::Font && entry.Name == WindowFaceName)
            return entry.Bytes;
    throw Exception("Font " + std::string(WindowFaceName) + " is not embedded in the program");
}

}  // namespace

TtfFont::TtfFont(std::string_view /*family*/, int pixelHeight)
{
    const std::span<const std::uint8_t> face = WindowFaceBytes();
    // TTF_Init counts its callers, so every font holds the library open for its own lifetime.
    if (TTF_Init() != 0)
        throw Exception(std::string("Font library: ") + TTF_GetError());
    // For a face of bitmap strikes SDL_ttf takes the size as the index of a strike, clamped to
    // the ones there are; the face has only the one.
    SDL_RWops* stream = SDL_RWFromConstMem(face.data(), int(face.size()));
    m_font = stream ? TTF_OpenFontRW(stream, 1, pixelHeight) : nullptr;
    if (!m_font) {
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw Exception("Font " + std::string(WindowFaceName) + ": " + error);
    }
}

TtfFont::~TtfFont()
{
    TTF_CloseFont(m_font);
    TTF_Quit();
}

int TtfFont::LineHeight() const { return TTF_FontHeight(m_font); }

bool TtfFont::HasGlyph(char32_t codePoint) const { return TTF_GlyphIsProvided32(m_font, codePoint) != 0; }

TSize TtfFont::TextExtent(std::string_view utf8)
{
    int width = 0;
    if (!utf8.empty()) {
        const std::string text(utf8);
        int height = 0;
        if (TTF_SizeUTF8(m_font, text.c_str(), &width, &height) != 0)
            width = 0;
    }
    return {width, LineHeight()};
}

void TtfFont::DrawString(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip)
{
    if (utf8.empty())
        return;
    const TRect area = clip.Intersect({0, 0, target.Width(), target.Height()});
    if (area.IsEmpty())
        return;

    // Solid rendering gives one byte per pixel: 0 for paper, 1 for ink, nothing in between.
    const std::string text(utf8);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> glyphs(
        TTF_RenderUTF8_Solid(m_font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs)
        return;
    SDL_Surface* surface = glyphs.get();
    if (surface->format->BytesPerPixel != 1)
        return;

    const TColor ink = ColorRGB(RedOf(color), GreenOf(color), BlueOf(color));
    const TRect drawn = area.Intersect(TRect{x, y, x + surface->w, y + surface->h});
    for (int row = drawn.Top; row < drawn.Bottom; ++row) {
        const auto* source =
            static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(row - y) * surface->pitch;
        std::uint32_t* line = target.ScanLine(row);
        for (int column = drawn.Left; column < drawn.Right; ++column)
            if (source[column - x] != 0)
                line[column] = ink;
    }
}
