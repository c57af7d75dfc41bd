// Values read from the X resource database's text, as the server keeps it on the root window.
#pragma once

#include <optional>
#include <string>

// The value of Xft.dpi in an X resource database string (lines "name:\tvalue"), if it is there.
std::optional<std::string> XftDpiOf(const std::string& resources);
