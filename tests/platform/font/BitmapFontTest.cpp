// The font engine over the window's face as built into the program: its metrics, where its glyphs
// land, a few glyphs pixel for pixel, every windows-1250 character, the box for anything else, and
// drawing that is ink or nothing and stays inside its clip; and over a small face of odd glyphs.
#include "platform/font/BitmapFont.h"

#include "platform/text/Cp1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The pixels of a white bitmap that text drawn in black at (2, 2) leaves not white.
std::vector<int> InkOf(BitmapFont& font, std::string_view text)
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
std::set<int> InkRows(BitmapFont& font, std::string_view text)
{
    std::set<int> rows;
    for (int i : InkOf(font, text))
        rows.insert(i / 64 - 2);
    return rows;
}

// A bitmap as rows of '#' (black) and '.' (anything else).
std::vector<std::string> Picture(const TBitmap& bitmap)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x)
            row += bitmap.Canvas()->Pixel(x, y) == clBlack ? '#' : '.';
        rows.push_back(row);
    }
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

TEST(BitmapFont, TheFaceHasItsDesignedLineAndWidths)
{
    BitmapFont font;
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
        {"\xe4\xb8\x80", 6},  // U+4E00, which the face lacks, as wide as its box
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(font.TextExtent(c.Text), (TSize{c.Width, 13}));
    }
}

TEST(BitmapFont, GlyphsStandOnTheBaselineOfTheLine)
{
    // Ascent 11, descent 2: capitals and ascenders on rows 3-10 of the line, the small letters'
    // body on rows 5-10, descenders down to row 12, a capital's accent up to row 0.
    BitmapFont font;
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

TEST(BitmapFont, GlyphsAreDrawnAsDesigned)
{
    // Whole line cells, each glyph at the pen of the one before plus its advance. A character the
    // face lacks, and a byte that is no UTF-8, show the face's hollow box.
    BitmapFont font;
    struct Case {
        const char* Text;
        std::vector<std::string> Rows;
    };
    // clang-format off
    const Case cases[] = {
        {"Pą", {".............",
                ".............",
                ".............",
                "#####........",
                "#....#.......",
                "#....#..###..",
                "#....#.....#.",
                "#####...####.",
                "#......#...#.",
                "#......#...#.",
                "#.......####.",
                "..........#..",
                "...........#."}},
        {"Ł", {".......",
               ".......",
               ".......",
               ".#.....",
               ".#.....",
               ".#.....",
               ".#.#...",
               ".##....",
               "##.....",
               ".#.....",
               ".#####.",
               ".......",
               "......."}},
        {"\xe4\xb8\x80", {"......",
                          "......",
                          "......",
                          "#####.",
                          "#...#.",
                          "#...#.",
                          "#...#.",
                          "#...#.",
                          "#...#.",
                          "#...#.",
                          "#####.",
                          "......",
                          "......"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TSize extent = font.TextExtent(c.Text);
        ASSERT_EQ(extent, (TSize{int(c.Rows[0].size()), int(c.Rows.size())}));
        TBitmap bitmap(extent.Width, extent.Height, clWhite);
        font.DrawString(bitmap, 0, 0, c.Text, clBlack, {0, 0, extent.Width, extent.Height});
        EXPECT_EQ(Picture(bitmap), c.Rows);
    }
    const std::vector<int> box = InkOf(font, "\xe4\xb8\x80");
    EXPECT_EQ(InkOf(font, "\xff"), box);
    EXPECT_EQ(InkOf(font, "\xc4"), box) << "a sequence cut short";
    EXPECT_FALSE(font.HasGlyph(U'\u4e00'));
}

TEST(BitmapFont, EveryPrintableWindows1250CharacterHasItsOwnGlyph)
{
    // The program holds its texts in windows-1250, so nothing it shows can fall outside these.
    BitmapFont font;
    const std::vector<int> box = InkOf(font, "\xe4\xb8\x80");
    int characters = 0;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F || byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98)
            continue;  // not characters in windows-1250
        const std::string utf8 = cp1250::ToUtf8(std::string(1, char(byte)));
        SCOPED_TRACE(utf8 + " from byte " + std::to_string(byte));
        ++characters;
        EXPECT_TRUE(font.HasGlyph(cp1250::Decode(static_cast<unsigned char>(byte))));
        const TSize extent = font.TextExtent(utf8);
        EXPECT_GE(extent.Width, 2);
        EXPECT_LE(extent.Width, 12);
        // The two spaces have no ink. The soft hyphen is drawn as the face draws it, a hyphen:
        // text here is one line, with no break for it to stand at.
        if (byte != 0x20 && byte != 0xA0) {
            EXPECT_NE(InkOf(font, utf8), box);
            EXPECT_FALSE(InkOf(font, utf8).empty());
        }
    }
    EXPECT_EQ(characters, 218);
}

TEST(BitmapFont, EveryPolishLetterHasItsOwnGlyphDistinctFromItsBase)
{
    BitmapFont font;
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
                EXPECT_TRUE(std::binary_search(ink.begin(), ink.end(), pixel))
                    << "pixel " << pixel % 64 << "," << pixel / 64 << " of " << letter.Base << " is missing";
        }
        // One glyph, not its two UTF-8 bytes read as two Latin-1 characters.
        EXPECT_LT(font.TextExtent(letter.Utf8).Width, font.TextExtent(Latin1Misreading(letter.Utf8)).Width);
    }
    EXPECT_NE(InkOf(font, "ź"), InkOf(font, "ż"));
    EXPECT_NE(InkOf(font, "Ź"), InkOf(font, "Ż"));
}

TEST(BitmapFont, DrawsOnlyWholePixelsOfTheGivenColourInsideTheClip)
{
    BitmapFont font;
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

TEST(BitmapFont, TextHangingOffTheBitmapOrEmptyIsSafe)
{
    BitmapFont font;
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

TEST(BitmapFont, GlyphsReachingPastTheirCellAreDrawnWhereTheFaceSaysAndClippedExactly)
{
    // A face of one odd glyph: "A" advances 3 but is 10 pixels wide (two bytes a row), one pixel
    // left of the pen and one above the line; the default character is a single dot.
    // clang-format off
    static constexpr std::uint8_t bits[] = {
        0xC0, 0x40,  // ##.......#
        0x80, 0x80,  // #.......#.
        0x80,        // #
    };
    static constexpr BitmapGlyph glyphs[] = {
        {U'A', 3, 10, 2, -1, -1, 0},
        {U'\uFFFD', 2, 1, 1, 0, 0, 4},
    };
    // clang-format on
    static constexpr BitmapFace face{2, 1, U'\uFFFD', glyphs, bits};
    BitmapFont font(face);
    EXPECT_TRUE(font.HasGlyph(U'A'));
    EXPECT_FALSE(font.HasGlyph(U'Z'));
    EXPECT_EQ(font.TextExtent("AA"), (TSize{6, 3}));
    EXPECT_EQ(font.TextExtent("A\xffZ"), (TSize{7, 3}));

    struct Case {
        const char* Text;
        TRect Clip;
        std::vector<std::string> Rows;  // rows 4 to 6 of the bitmap
    };
    // clang-format off
    const Case cases[] = {
        {"AA",    {0, 0, 20, 10}, {"....##.##....#..#...",
                                   "....#..#....#..#....",
                                   "...................."}},
        {"A\xffZ", {0, 0, 20, 10}, {"....##.......#......",
                                   "....#...#.#.#.......",
                                   "...................."}},
        // The clip's left and top edges are inside it, its right and bottom edges outside.
        {"AA",    {5, 4, 13, 5},  {".....#.##...........",
                                   "....................",
                                   "...................."}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TBitmap bitmap(20, 10, clWhite);
        font.DrawString(bitmap, 5, 5, c.Text, clBlack, c.Clip);
        const std::vector<std::string> rows = Picture(bitmap);
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 7), c.Rows);
        for (int y : {0, 1, 2, 3, 7, 8, 9})
            EXPECT_EQ(rows[std::size_t(y)], std::string(20, '.')) << "row " << y;
    }
}
