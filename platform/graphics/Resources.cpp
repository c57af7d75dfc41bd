// The lookup of embedded resources by name and kind, over the one installed table.
#include "platform/graphics/Resources.h"

#include "platform/graphics/Exception.h"

#include <algorithm>
#include <string>

namespace {

// Lookups scan one process-wide view of a table that is not copied, and hand back the entry's own
// bytes. Until a table is installed the view is empty, so every lookup throws.
std::span<const ResourceEntry> g_installed;

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator form also compares lengths, so a name that is only the beginning of
    // another does not match it.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return ToUpperAscii(x) == ToUpperAscii(y); });
}

}  // namespace

void InstallResources(std::span<const ResourceEntry> table) { g_installed = table; }

std::span<const std::uint8_t> FindResource(std::string_view name, ResourceKind kind)
{
    for (const ResourceEntry& entry : g_installed)
        if (entry.Kind == kind && SameNameIgnoringCase(entry.Name, name))
            return entry.Bytes;
    throw Exception("Resource " + std::string(name) + " not found");
}
