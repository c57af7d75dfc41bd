// Settings: environment settings as the backends read them, and their warnings.
#include "platform/backend/Settings.h"

#include <cstdio>
#include <cstdlib>

std::optional<std::string> Setting(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

void WriteWarning(const std::string& text) { std::fprintf(stderr, "Pelzuny: %s\n", text.c_str()); }
