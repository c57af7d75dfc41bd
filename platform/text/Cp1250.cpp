// Run-time conversions between windows-1250 and UTF-8.
#include "platform/text/Cp1250.h"

namespace cp1250 {

namespace {

// Appends one character as one, two or three bytes, so U+0105 becomes C4 85; a value above U+FFFF
// would not fit the last form.
void AppendUtf8(std::string& out, char32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        // The code page holds nothing beyond the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::string ToUtf8(std::string_view text)
{
    std::string out;
    // Only a first guess: a text rich in three-byte characters, such as the euro sign, outgrows it
    // and the string reallocates.
    out.reserve(text.size() + text.size() / 2);
    for (const char byte : text)
        AppendUtf8(out, Decode(static_cast<unsigned char>(byte)));
    return out;
}

std::string FromUtf8(std::string_view utf8, char replacement)
{
    std::string out;
    // Enough for any input, since each step below consumes at least one byte and appends exactly
    // one.
    out.reserve(utf8.size());
    // NextUtf8 advances the position, by one byte even when it fails, so the loop ends; a text cut
    // off after E2 82 gives two replacements.
    for (std::size_t at = 0; at < utf8.size();) {
        const long character = NextUtf8(utf8, at);
        const int byte = character < 0 ? -1 : Encode(char32_t(character));
        out += byte < 0 ? replacement : static_cast<char>(static_cast<unsigned char>(byte));
    }
    return out;
}

}  // namespace cp1250
