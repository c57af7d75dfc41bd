// Fontconfig family lookup and SDL_ttf measuring and drawing of one line of text.
#include "TtfFont.h"

#include "platform/graphics/Exception.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, unsigned alpha)
{
    return std::uint8_t((unsigned(to) * alpha + unsigned(from) * (255 - alpha) + 127) / 255);
}

}  // namespace

FontFile ResolveFontFamily(std::string_view family)
{
    const std::string name(family);
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!pattern)
        throw Exception("Font family '" + name + "' cannot be parsed");
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw Exception("No font found for '" + name + "'");

    FontFile found{reinterpret_cast<const char*>(file), 0};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.Index);
    return found;
}

TtfFont::TtfFont(std::string_view family, int pixelHeight) : m_file(ResolveFontFamily(family))
{
    // TTF_Init counts its callers, so every font holds the library open for its own lifetime.
    if (TTF_Init() != 0)
        throw Exception(std::string("Font library: ") + TTF_GetError());
    // At SDL_ttf's default 72 dots per inch a point is a pixel, so the point size is the em in
    // pixels: the character height of a Windows font, which leaves out the internal leading.
    m_font = TTF_OpenFontIndex(m_file.Path.c_str(), pixelHeight, m_file.Index);
    if (!m_font) {
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw Exception("Font " + m_file.Path + ": " + error);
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

void TtfFont::DrawText(TBitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip)
{
    if (utf8.empty())
        return;
    const TRect area = clip.Intersect({0, 0, target.Width(), target.Height()});
    if (area.IsEmpty())
        return;

    // Rendered white; only the alpha (the glyphs' coverage) is used, to mix color into target.
    const std::string text(utf8);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> glyphs(
        TTF_RenderUTF8_Blended(m_font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs)
        return;
    SDL_Surface* surface = glyphs.get();
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;

    const TRect drawn = area.Intersect(TRect{x, y, x + surface->w, y + surface->h});
    if (drawn.IsEmpty())
        return;
    const std::uint8_t red = RedOf(color), green = GreenOf(color), blue = BlueOf(color);
    for (int row = drawn.Top; row < drawn.Bottom; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(row - y) * surface->pitch);
        std::uint32_t* line = target.ScanLine(row);
        for (int column = drawn.Left; column < drawn.Right; ++column) {
            const unsigned alpha = source[column - x] >> 24;
            if (alpha == 0)
                continue;
            const TColor old = line[column];
            line[column] = ColorRGB(Mix(RedOf(old), red, alpha), Mix(GreenOf(old), green, alpha),
                Mix(BlueOf(old), blue, alpha));
        }
    }
}
