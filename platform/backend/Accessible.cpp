// The window's description written as the JSON object the page's access layer reads.
#include "platform/backend/Accessible.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// Builds the window's JSON by appending to one string. DescriptionJson opens the object and calls
// AppendItem and AppendBoard for the nested ones, while AppendJsonString quotes the free texts.
// Keys and role words are plain literals and go in unescaped. Each helper appends one complete
// value without a trailing comma, so the caller writes what separates it from the next.
const char* RoleName(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Button:
        return "button";
    case AccessibleRole::Grid:
        return "grid";
    case AccessibleRole::Text:
        return "text";
    case AccessibleRole::TitleBar:
        return "titlebar";
    }
    return "text";
}

void AppendNumbers(std::string& out, std::initializer_list<int> numbers)
{
    out += '[';
    // Empty before the first number and a comma after it, so {1, 2} gives [1,2] and an empty list
    // [].
    const char* separator = "";
    for (const int number : numbers) {
        out += separator;
        out += std::to_string(number);
        separator = ",";
    }
    out += ']';
}

void AppendRect(std::string& out, const TRect& rect)
{
    AppendNumbers(out, {rect.Left, rect.Top, rect.Width(), rect.Height()});
}

void AppendItem(std::string& out, const AccessibleItem& item, bool windowShown)
{
    out += "{\"role\":\"";
    out += RoleName(item.Role);
    out += "\",\"name\":";
    AppendJsonString(out, item.Name);
    out += ",\"description\":";
    AppendJsonString(out, item.Description);
    out += ",\"rect\":";
    AppendRect(out, item.Place);
    // The closing brace is part of both literals. A hidden window overrides the item's own flag.
    out += item.Shown && windowShown ? ",\"shown\":true}" : ",\"shown\":false}";
}

void AppendBoard(std::string& out, const AccessibleBoard& board)
{
    out += "{\"rect\":";
    AppendRect(out, board.Place);
    out += ",\"columns\":" + std::to_string(board.Columns);
    out += ",\"rows\":" + std::to_string(board.Rows);
    out += ",\"cells\":";
    AppendJsonString(out, board.Cells);
    out += ",\"placeable\":";
    const TRect& area = board.Placeable;
    // Exclusive edges become last cells: a Right of 10 is written as column 9. An empty area at 0
    // ends at -1, below its start.
    AppendNumbers(out, {area.Left, area.Top, area.Right - 1, area.Bottom - 1});
    out += '}';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8)
{
    out += '"';
    for (const char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(byte));
            out += escaped;
        } else {
            // The bytes of UTF-8 sequences go as they are: JSON is UTF-8.
            out += c;
        }
    }
    out += '"';
}

std::string DescriptionJson(const WindowDescription& description, bool windowShown)
{
    std::string out;
    out.reserve(2048);
    out += "{\"items\":[";
    for (std::size_t i = 0; i < description.Items.size(); ++i) {
        if (i)
            out += ',';
        AppendItem(out, description.Items[i], windowShown);
    }
    out += "],\"board\":";
    AppendBoard(out, description.Board);
    // Holds pointers, so the texts are not copied.
    const std::pair<const char*, const std::string*> texts[] = {{"status", &description.Status},
        {"generation", &description.Generation}, {"alert", &description.Alert}, {"card", &description.Card}};
    for (const auto& [key, text] : texts) {
        out += ",\"";
        out += key;
        out += "\":";
        AppendJsonString(out, *text);
    }
    out += '}';
    return out;
}
