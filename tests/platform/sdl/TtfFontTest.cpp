// The window font through fontconfig and SDL_ttf: the family found, its size, Polish letters,
// colour and clipping. Real fonts, no display.
#include "platform/sdl/TtfFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* WindowFamily = "MS Sans Serif";
constexpr int WindowHeight = 11;

// The pixels of a white bitmap that text drawn in black at (2, 2) leaves not white.
std::vector<int> InkOf(TtfFont& font, std::string_view text)
{
    TBitmap bitmap(64, 24, clWhite);
    font.DrawText(bitmap, 2, 2, text, clBlack, {0, 0, 64, 24});
    std::vector<int> ink;
    for (int i = 0; i < 64 * 24; ++i)
        if (bitmap.Pixels()[i] != clWhite)
            ink.push_back(i);
    return ink;
}

}  // namespace

TEST(TtfFont, TheWindowFamilyResolvesToAnInstalledFont)
{
    // The family is a Windows one; whatever the system substitutes for it must be a real file.
    const FontFile file = ResolveFontFamily(WindowFamily);
    EXPECT_TRUE(std::filesystem::exists(file.Path)) << file.Path;
    TtfFont font(WindowFamily, WindowHeight);
    EXPECT_EQ(font.FilePath(), file.Path);
}

TEST(TtfFont, CharacterHeightSetsTheEmSoTheLineIsAboutThirteenPixels)
{
    // An 11-pixel character height gives the design's 13-pixel text line give or take the
    // substitute's proportions; a size taken as points at 96 dpi would give some 17 pixels.
    TtfFont font(WindowFamily, WindowHeight);
    EXPECT_GE(font.LineHeight(), 12);
    EXPECT_LE(font.LineHeight(), 15);
    TtfFont twice(WindowFamily, 2 * WindowHeight);
    EXPECT_NEAR(twice.LineHeight(), 2 * font.LineHeight(), 2);
    EXPECT_EQ(font.TextExtent("Pokolenie: 1").Height, font.LineHeight());
}

TEST(TtfFont, EveryPolishLetterHasItsOwnGlyphDistinctFromItsBase)
{
    TtfFont font(WindowFamily, WindowHeight);
    // Each letter (UTF-8) with its code point and the plain letter it is built on.
    struct Letter {
        const char* Utf8;
        char32_t CodePoint;
        const char* Base;
    };
    const Letter letters[] = {
        {"ą", U'ą', "a"}, {"ć", U'ć', "c"}, {"ę", U'ę', "e"}, {"ł", U'ł', "l"}, {"ń", U'ń', "n"},
        {"ó", U'ó', "o"}, {"ś", U'ś', "s"}, {"ź", U'ź', "z"}, {"ż", U'ż', "z"}, {"Ą", U'Ą', "A"},
        {"Ć", U'Ć', "C"}, {"Ę", U'Ę', "E"}, {"Ł", U'Ł', "L"}, {"Ń", U'Ń', "N"}, {"Ó", U'Ó', "O"},
        {"Ś", U'Ś', "S"}, {"Ź", U'Ź', "Z"}, {"Ż", U'Ż', "Z"},
    };
    for (const Letter& letter : letters) {
        SCOPED_TRACE(letter.Utf8);
        EXPECT_TRUE(font.HasGlyph(letter.CodePoint));
        const auto ink = InkOf(font, letter.Utf8);
        EXPECT_FALSE(ink.empty());
        EXPECT_NE(ink, InkOf(font, letter.Base));
        // One glyph, not two bytes read as two Latin-1 characters.
        EXPECT_LT(font.TextExtent(letter.Utf8).Width, 2 * font.TextExtent(letter.Base).Width);
    }
    EXPECT_NE(InkOf(font, "ź"), InkOf(font, "ż"));
}

TEST(TtfFont, DrawsInTheGivenColourOnlyInsideTheClip)
{
    TtfFont font(WindowFamily, WindowHeight);
    const TSize extent = font.TextExtent("Zamknij");
    ASSERT_GT(extent.Width, 20);

    TBitmap bitmap(80, 20, clWhite);
    const TRect clip{10, 0, 30, 20};
    font.DrawText(bitmap, 4, 3, "Zamknij", clRed, clip);
    bool full = false, any = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            const TColor pixel = bitmap.Canvas()->Pixel(x, y);
            if (!clip.Contains({x, y})) {
                ASSERT_EQ(pixel, clWhite) << x << "," << y;
                continue;
            }
            any = any || pixel != clWhite;
            full = full || pixel == clRed;
            // Blending mixes red into white: green and blue fall together, red stays full.
            EXPECT_EQ(RedOf(pixel), 255);
            EXPECT_EQ(GreenOf(pixel), BlueOf(pixel));
        }
    EXPECT_TRUE(any);
    EXPECT_TRUE(full) << "no pixel fully covered by a stroke";
}

TEST(TtfFont, TextHangingOffTheBitmapOrEmptyIsSafe)
{
    TtfFont font(WindowFamily, WindowHeight);
    TBitmap bitmap(16, 8, clWhite);
    const TBitmap before = bitmap;
    const TRect everywhere{-100, -100, 100, 100};
    font.DrawText(bitmap, -30, -5, "Stawiaj pełzuny", clBlack, everywhere);
    font.DrawText(bitmap, 10, 6, "Stawiaj pełzuny", clBlack, everywhere);
    font.DrawText(bitmap, 200, 200, "poza", clBlack, everywhere);
    EXPECT_NE(bitmap, before);

    TBitmap blank(16, 8, clWhite);
    font.DrawText(blank, 0, 0, "", clBlack, everywhere);
    EXPECT_EQ(blank, before);
    EXPECT_EQ(font.TextExtent(""), (TSize{0, font.LineHeight()}));
}
