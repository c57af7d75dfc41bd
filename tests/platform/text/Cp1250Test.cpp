// The windows-1250 texts: conversion both ways and the compile-time literal.
#include "platform/text/Cp1250.h"

#include <gtest/gtest.h>

namespace {

// Checks that UTF-8 and windows-1250 text convert into each other byte for byte, at run time and
// through the _cp1250 literal. The letter table drives the run-time checks in both directions, and
// the literal is compared with spelled-out bytes and with the run-time result. The last two tests
// cover the whole byte range and input that has no windows-1250 form.
struct Letter {
    const char* Utf8;
    unsigned char Byte;
};

// Every Polish letter with its byte in windows-1250.
constexpr Letter PolishLetters[] = {
    {"ą", 0xB9},
    {"ć", 0xE6},
    {"ę", 0xEA},
    {"ł", 0xB3},
    {"ń", 0xF1},
    {"ó", 0xF3},
    {"ś", 0x9C},
    {"ź", 0x9F},
    {"ż", 0xBF},
    {"Ą", 0xA5},
    {"Ć", 0xC6},
    {"Ę", 0xCA},
    {"Ł", 0xA3},
    {"Ń", 0xD1},
    {"Ó", 0xD3},
    {"Ś", 0x8C},
    {"Ź", 0x8F},
    {"Ż", 0xAF},
};

}  // namespace

TEST(Cp1250, EveryPolishLetterConvertsBothWays)
{
    for (const Letter& letter : PolishLetters) {
        SCOPED_TRACE(letter.Utf8);
        const std::string byte(1, static_cast<char>(letter.Byte));
        EXPECT_EQ(cp1250::FromUtf8(letter.Utf8), byte);
        EXPECT_EQ(cp1250::ToUtf8(byte), letter.Utf8);
    }
}

TEST(Cp1250, TheLiteralHoldsTheCodePagesBytes)
{
    EXPECT_EQ("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"_cp1250, "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    // The c after \x9C is written \x63 because a hex escape takes in every hex digit that follows,
    // and a plain c is one.
    EXPECT_EQ("Stawiaj pelzuny w centralnej części planszy"_cp1250,
        "Stawiaj pelzuny w centralnej cz\xEA\x9C\x63i planszy");
    EXPECT_EQ("Czyści planszę, czyli \"Zacznijmy od nowa\""_cp1250,
        cp1250::FromUtf8("Czyści planszę, czyli \"Zacznijmy od nowa\""));
    EXPECT_EQ(""_cp1250, "");
    // The conversion is the compiler's.
    static_assert(cp1250::Encoded<"żółw">() == std::array<char, 4>{'\xBF', '\xF3', '\xB3', 'w'});
}

TEST(Cp1250, EveryByteSurvivesARoundTripThroughUtf8)
{
    std::string all;
    // Starts at 1, so the zero byte is not covered; bytes with no assigned character, such as
    // 0x81, must survive too.
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string utf8 = cp1250::ToUtf8(all);
    EXPECT_EQ(cp1250::FromUtf8(utf8), all);
    // Spot checks of the upper half against the code page's published table.
    EXPECT_EQ(cp1250::ToUtf8("\x80\x84\x96\xA0\xFF"), "€„–\u00A0˙");
}

TEST(Cp1250, WhatTheCodePageCannotHoldBecomesTheReplacement)
{
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Expected;
    };
    // A well-formed character gives one ? whatever its length, so the three bytes of 中 become one,
    // while malformed input gives one per byte: the surrogate's three bytes become three.
    for (const Case& text : {
             Case{"a character outside the code page", "a中b", "a?b"},
             Case{"a cut-off sequence", "a\xC4", "a?"},
             Case{"a stray continuation byte", "\x85z", "?z"},
             Case{"an overlong encoding", "\xC0\xAF", "??"},
             Case{"a surrogate", "\xED\xA0\x80", "???"},
         }) {
        SCOPED_TRACE(text.Name);
        EXPECT_EQ(cp1250::FromUtf8(text.Utf8), text.Expected);
    }
}
