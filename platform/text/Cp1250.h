// The windows-1250 code page the program keeps its texts in, and its conversion to and from UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1250 {

// The characters of bytes 0x80 to 0xFF. The five bytes the code page leaves undefined (0x81,
// 0x83, 0x88, 0x90, 0x98) stand for the control characters of the same number, as Windows maps
// them, so that every byte string survives a round trip through UTF-8.
// clang-format off
inline constexpr std::array<char32_t, 128> HighHalf = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0083', U'\u201E', U'\u2026', U'\u2020', U'\u2021', // 80
    U'\u0088', U'\u2030', U'\u0160', U'\u2039', U'\u015A', U'\u0164', U'\u017D', U'\u0179', // 88
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014', // 90
    U'\u0098', U'\u2122', U'\u0161', U'\u203A', U'\u015B', U'\u0165', U'\u017E', U'\u017A', // 98
    U'\u00A0', U'\u02C7', U'\u02D8', U'\u0141', U'\u00A4', U'\u0104', U'\u00A6', U'\u00A7', // A0
    U'\u00A8', U'\u00A9', U'\u015E', U'\u00AB', U'\u00AC', U'\u00AD', U'\u00AE', U'\u017B', // A8
    U'\u00B0', U'\u00B1', U'\u02DB', U'\u0142', U'\u00B4', U'\u00B5', U'\u00B6', U'\u00B7', // B0
    U'\u00B8', U'\u0105', U'\u015F', U'\u00BB', U'\u013D', U'\u02DD', U'\u013E', U'\u017C', // B8
    U'\u0154', U'\u00C1', U'\u00C2', U'\u0102', U'\u00C4', U'\u0139', U'\u0106', U'\u00C7', // C0
    U'\u010C', U'\u00C9', U'\u0118', U'\u00CB', U'\u011A', U'\u00CD', U'\u00CE', U'\u010E', // C8
    U'\u0110', U'\u0143', U'\u0147', U'\u00D3', U'\u00D4', U'\u0150', U'\u00D6', U'\u00D7', // D0
    U'\u0158', U'\u016E', U'\u00DA', U'\u0170', U'\u00DC', U'\u00DD', U'\u0162', U'\u00DF', // D8
    U'\u0155', U'\u00E1', U'\u00E2', U'\u0103', U'\u00E4', U'\u013A', U'\u0107', U'\u00E7', // E0
    U'\u010D', U'\u00E9', U'\u0119', U'\u00EB', U'\u011B', U'\u00ED', U'\u00EE', U'\u010F', // E8
    U'\u0111', U'\u0144', U'\u0148', U'\u00F3', U'\u00F4', U'\u0151', U'\u00F6', U'\u00F7', // F0
    U'\u0159', U'\u016F', U'\u00FA', U'\u0171', U'\u00FC', U'\u00FD', U'\u0163', U'\u02D9', // F8
};
// clang-format on

// The character a byte stands for.
constexpr char32_t Decode(unsigned char byte) { return byte < 0x80 ? char32_t(byte) : HighHalf[byte - 0x80]; }

// The byte that stands for a character, or -1 when the code page has none.
constexpr int Encode(char32_t character)
{
    if (character < 0x80)
        return int(character);
    for (std::size_t i = 0; i < HighHalf.size(); ++i) {
        if (HighHalf[i] == character)
            return int(0x80 + i);
    }
    return -1;
}

// Reads one UTF-8 sequence at text[at], advancing at past it. Returns -1 (and advances by one
// byte) for a malformed sequence: a stray continuation byte, a truncated or overlong sequence, a
// surrogate or a value beyond U+10FFFF.
constexpr long NextUtf8(std::string_view text, std::size_t& at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const std::size_t start = at++;
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80)
        return lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return -1;
    }
    if (start + std::size_t(length) > text.size())
        return -1;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[start + std::size_t(i)]);
        if ((next & 0xC0) != 0x80)
            return -1;
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return -1;
    at = start + std::size_t(length);
    return long(value);
}

// windows-1250 bytes to UTF-8, for drawing and for the backend's texts. Never fails.
std::string ToUtf8(std::string_view text);

// UTF-8 to windows-1250 bytes; a character the code page lacks, or a malformed sequence,
// becomes the replacement byte.
std::string FromUtf8(std::string_view utf8, char replacement = '?');

// A UTF-8 string literal as a template argument (see operator""_cp1250).
template <std::size_t N>
struct Utf8Literal {
    char Bytes[N]{};
    consteval Utf8Literal(const char (&text)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            Bytes[i] = text[i];
    }
    constexpr std::string_view View() const { return {Bytes, N - 1}; }
};

// How many windows-1250 bytes a literal becomes. Throwing here, at compile time, makes a text
// with a character the code page lacks a compile error rather than a wrong byte on screen.
template <Utf8Literal Text>
consteval std::size_t EncodedLength()
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < Text.View().size(); ++count) {
        const long character = NextUtf8(Text.View(), at);
        if (character < 0 || Encode(char32_t(character)) < 0)
            throw "the text has a character that windows-1250 cannot hold";
    }
    return count;
}

// A literal's windows-1250 bytes, computed by the compiler.
template <Utf8Literal Text>
consteval std::array<char, EncodedLength<Text>()> Encoded()
{
    std::array<char, EncodedLength<Text>()> bytes{};
    std::size_t at = 0;
    for (char& byte : bytes)
        byte = static_cast<char>(static_cast<unsigned char>(Encode(char32_t(NextUtf8(Text.View(), at)))));
    return bytes;
}

// A UTF-8 text the compiler knows (a literal, or a constexpr array of one) as a std::string of
// windows-1250 bytes, converted when the program is compiled.
template <Utf8Literal Text>
std::string Bytes()
{
    static constexpr auto bytes = Encoded<Text>();
    return std::string(bytes.data(), bytes.size());
}

}  // namespace cp1250

// Lets the program write its Polish texts as they read, in UTF-8 source, and keep them as
// windows-1250 bytes: "Kliknij, by zamknąć to okno"_cp1250 is a std::string of the code page's
// bytes, converted when the program is compiled. (The compiler's execution character set is
// UTF-8, GCC's default; the check below holds that.)
template <cp1250::Utf8Literal Text>
std::string operator""_cp1250()
{
    return cp1250::Bytes<Text>();
}

static_assert(sizeof("\u0105") == 3 && "\u0105"[0] == '\xC4' && "\u0105"[1] == '\x85',
    "string literals must be UTF-8 for operator\"\"_cp1250");
