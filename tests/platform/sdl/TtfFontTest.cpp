// The window face as SDL_ttf reads it from the program: its metrics, where its glyphs land,
// every windows-1250 character, the Polish letters, and drawing that is ink or nothing.
// The real embedded face, no display.
#include "platform/sdl/TtfFont.h"

#include "platform/controls/Cp1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr const char* WindowFamily = "MS Sans Serif";
constexpr int WindowHeight = 11;

// The pixels of a white bitmap that text drawn in black at (2, 2) leaves not white.
std::vector<int> InkOf(TtfFont& font, std::string_view text)
{
    TBitmap bitmap(64, 24, clWhite);
    font.DrawString(bitmap, 2, 2, text, clBlack, {0, 0, 64, 24});
    std::vector<int> ink;
    for (int i = 0; i < 64 * 24; ++i)
        if (bitmap.Pixels()[i] != clWhite)
            ink.push_back(i);
    return ink;
}

// The rows, relative to the line's top, in which text drawn alone has ink.
std::set<int> InkRows(TtfFont& font, std::string_view text)
{
    std::set<int> rows;
    for (int i : InkOf(font, text))
        rows.insert(i / 64 - 2);
    return rows;
}

// What UTF-8 text would show if each of its bytes were taken for a Latin-1 character.
std::string Latin1Misreading(std::string_view utf8)
{
    std::string out;
    for (const char byte : utf8) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            out += byte;
        } else {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace

TEST(TtfFont, TheFaceHasItsDesignedLineAndWidths)
{
    TtfFont font(WindowFamily, WindowHeight);
    EXPECT_EQ(font.LineHeight(), 13);
    // Widths as the face is drawn: P 7, o 6, k 6, l 2, e 6, n 6, i 2, colon 3, space 3, digits 6.
    struct Case {
        const char* Text;
        int Width;
    };
    const Case cases[] = {
        {"Pokolenie: 1", 59},
        {"Pokolenie: 10", 65},
        {"l", 2},
        {"ll", 4},
        {" ", 3},
        {"ąę", 12},
        {"Ł", 7},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(font.TextExtent(c.Text), (TSize{c.Width, 13}));
    }
}

TEST(TtfFont, AnyFamilyOrHeightGetsTheOneEmbeddedStrike)
{
    TtfFont window(WindowFamily, WindowHeight);
    TtfFont other("Arial", 24);
    EXPECT_EQ(other.LineHeight(), 13);
    EXPECT_EQ(other.TextExtent("Pokolenie: 1"), window.TextExtent("Pokolenie: 1"));
    EXPECT_EQ(InkOf(other, "Zamknij"), InkOf(window, "Zamknij"));
}

TEST(TtfFont, GlyphsStandOnTheBaselineOfTheLine)
{
    // Ascent 11, descent 2: capitals and ascenders on rows 3-10 of the line, the small letters'
    // body on rows 5-10, descenders down to row 12, a capital's accent up to row 0.
    TtfFont font(WindowFamily, WindowHeight);
    struct Case {
        const char* Text;
        int Top, Bottom;
    };
    const Case cases[] = {
        {"l", 3, 10},
        {"H", 3, 10},
        {"1", 3, 10},
        {"o", 5, 10},
        {"x", 5, 10},
        {"g", 5, 12},
        {"ą", 5, 12},
        {"Ż", 1, 10},
        {"Ó", 0, 10},
        {"ż", 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::set<int> rows = InkRows(font, c.Text);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(*rows.begin(), c.Top);
        EXPECT_EQ(*rows.rbegin(), c.Bottom);
    }
}

TEST(TtfFont, EveryPrintableWindows1250CharacterHasItsOwnGlyph)
{
    // The program holds its texts in windows-1250, so nothing it shows can fall outside these.
    TtfFont font(WindowFamily, WindowHeight);
    const std::vector<int> box = InkOf(font, "\xe4\xb8\x80");  // U+4E00, which the face lacks
    EXPECT_FALSE(font.HasGlyph(U'\u4e00'));
    EXPECT_FALSE(box.empty()) << "a missing character draws nothing";
    int characters = 0;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F || byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98)
            continue;  // not characters in windows-1250
        const std::string utf8 = cp1250::ToUtf8(std::string(1, char(byte)));
        SCOPED_TRACE(utf8 + " from byte " + std::to_string(byte));
        ++characters;
        const TSize extent = font.TextExtent(utf8);
        EXPECT_GE(extent.Width, 2);
        EXPECT_LE(extent.Width, 12);
        // The spaces have no ink, nor has the soft hyphen, which shows only where a line breaks.
        if (byte != 0x20 && byte != 0xA0 && byte != 0xAD) {
            EXPECT_NE(InkOf(font, utf8), box);
            EXPECT_FALSE(InkOf(font, utf8).empty());
        }
    }
    EXPECT_EQ(characters, 218);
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
        {"ą", U'ą', "a"},
        {"ć", U'ć', "c"},
        {"ę", U'ę', "e"},
        {"ł", U'ł', "l"},
        {"ń", U'ń', "n"},
        {"ó", U'ó', "o"},
        {"ś", U'ś', "s"},
        {"ź", U'ź', "z"},
        {"ż", U'ż', "z"},
        {"Ą", U'Ą', "A"},
        {"Ć", U'Ć', "C"},
        {"Ę", U'Ę', "E"},
        {"Ł", U'Ł', "L"},
        {"Ń", U'Ń', "N"},
        {"Ó", U'Ó', "O"},
        {"Ś", U'Ś', "S"},
        {"Ź", U'Ź', "Z"},
        {"Ż", U'Ż', "Z"},
    };
    for (const Letter& letter : letters) {
        SCOPED_TRACE(letter.Utf8);
        EXPECT_TRUE(font.HasGlyph(letter.CodePoint));
        const auto ink = InkOf(font, letter.Utf8);
        const auto base = InkOf(font, letter.Base);
        EXPECT_NE(ink, base);
        // A mark adds to its letter: all of the base's strokes are still there. (The stroke
        // of an l moves the stem to make room, so Ł and ł are drawn whole.)
        if (letter.CodePoint != U'ł' && letter.CodePoint != U'Ł') {
            for (int pixel : base)
                EXPECT_TRUE(std::ranges::binary_search(ink, pixel))
                    << "pixel " << pixel % 64 << "," << pixel / 64 << " of " << letter.Base << " is missing";
        }
        // One glyph, not its two UTF-8 bytes read as two Latin-1 characters.
        EXPECT_LT(font.TextExtent(letter.Utf8).Width, font.TextExtent(Latin1Misreading(letter.Utf8)).Width);
    }
    EXPECT_NE(InkOf(font, "ź"), InkOf(font, "ż"));
    EXPECT_NE(InkOf(font, "Ź"), InkOf(font, "Ż"));
}

TEST(TtfFont, DrawsOnlyWholePixelsOfTheGivenColourInsideTheClip)
{
    TtfFont font(WindowFamily, WindowHeight);
    const std::string text = "Klikając w planszę możesz ustawić";
    TBitmap bitmap(240, 20, clWhite);
    const TRect clip{10, 0, 200, 20};
    font.DrawString(bitmap, 4, 3, text, clRed, clip);
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 240; ++x) {
            const TColor pixel = bitmap.Canvas()->Pixel(x, y);
            if (!clip.Contains({x, y})) {
                ASSERT_EQ(pixel, clWhite) << x << "," << y;
                continue;
            }
            // No smoothing: a pixel is the text's colour or left as it was, never a blend.
            ASSERT_TRUE(pixel == clWhite || pixel == clRed) << x << "," << y << ": " << std::hex << pixel;
            inked += pixel == clRed;
        }
    EXPECT_GT(inked, 200);

    // Paper is left alone, whatever lies under it.
    TBitmap striped(64, 16, ColorRGB(0, 0, 255));
    for (int x = 0; x < 64; x += 2)
        for (int y = 0; y < 16; ++y)
            striped.Canvas()->SetPixel(x, y, clYellow);
    const TBitmap before = striped;
    font.DrawString(striped, 0, 0, "Zamknij", clBlack, {0, 0, 64, 16});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            const TColor now = striped.Canvas()->Pixel(x, y);
            ASSERT_TRUE(now == clBlack || now == before.Pixels()[y * 64 + x]) << x << "," << y;
        }
}

TEST(TtfFont, TextHangingOffTheBitmapOrEmptyIsSafe)
{
    TtfFont font(WindowFamily, WindowHeight);
    TBitmap bitmap(16, 8, clWhite);
    const TBitmap before = bitmap;
    const TRect everywhere{-100, -100, 100, 100};
    font.DrawString(bitmap, -30, -5, "Stawiaj pełzuny", clBlack, everywhere);
    font.DrawString(bitmap, 10, 6, "Stawiaj pełzuny", clBlack, everywhere);
    font.DrawString(bitmap, 200, 200, "poza", clBlack, everywhere);
    EXPECT_NE(bitmap, before);

    TBitmap blank(16, 8, clWhite);
    font.DrawString(blank, 0, 0, "", clBlack, everywhere);
    EXPECT_EQ(blank, before);
    EXPECT_EQ(font.TextExtent(""), (TSize{0, font.LineHeight()}));
}
