// XResources: values read from the X resource database's text.
#include "platform/sdl/XResources.h"

#include <sstream>

namespace {

// Splits each line of the database at its first colon and returns the trimmed value of the first
// Xft.dpi line.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Without this, blank text would make substr throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::string> XftDpiOf(const std::string& resources)
{
    std::istringstream lines(resources);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // An empty value comes back as an empty string, not as nothing.
        if (Trimmed(line.substr(0, colon)) == "Xft.dpi")
            return Trimmed(line.substr(colon + 1));
    }
    return std::nullopt;
}
