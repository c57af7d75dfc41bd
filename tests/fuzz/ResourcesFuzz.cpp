// Fuzzes the lookup of resources by name and kind, on a table the input describes.
//
// The input is lines: every line but the last is an entry of the table, the last is the name to
// look up. A line's first byte picks the kind (its value modulo 4); the rest is the name, up to a
// ':' after which come the entry's bytes. With no entry lines the program's own table is searched.
// A lookup finds the first entry of the kind whose name matches without regard to ASCII case,
// and returns exactly its bytes; a lookup that finds nothing says "Resource <name> not found" and
// leaves the table installed, so every entry is still found by its own name.
#include "tests/fuzz/FuzzCheck.h"

#include "platform/graphics/Exception.h"
#include "platform/graphics/Resources.h"
#include "platform/graphics/Stream.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr ResourceKind Kinds[] = {ResourceKind::RcData, ResourceKind::Bitmap, ResourceKind::GroupIcon,
    ResourceKind::Form};

struct Line {
    ResourceKind Kind = ResourceKind::RcData;
    std::string_view Name;
    std::span<const std::uint8_t> Bytes;
};

Line ParseLine(std::span<const std::uint8_t> line)
{
    Line parsed;
    if (line.empty())
        return parsed;
    parsed.Kind = Kinds[line[0] % 4];
    const std::string_view rest(reinterpret_cast<const char*>(line.data()) + 1, line.size() - 1);
    const std::size_t colon = rest.find(':');
    parsed.Name = rest.substr(0, colon);
    if (colon != std::string_view::npos)
        parsed.Bytes = line.subspan(1 + colon + 1);
    return parsed;
}

// ASCII letters match their other case; every other byte, 'a' to 'z' with accents included,
// matches only itself.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = a[i], y = b[i];
        const bool letter = (x | 0x20) >= 'a' && (x | 0x20) <= 'z';
        if (x != y && !(letter && (x ^ 0x20) == y))
            return false;
    }
    return true;
}

std::optional<std::span<const std::uint8_t>> Expected(std::span<const ResourceEntry> table, const Line& query)
{
    for (const ResourceEntry& entry : table)
        if (entry.Kind == query.Kind && SameName(entry.Name, query.Name))
            return entry.Bytes;
    return std::nullopt;
}

bool Same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return a.data() == b.data() && a.size() == b.size();
}

void CheckLookup(std::span<const ResourceEntry> table, const Line& query)
{
    const auto expected = Expected(table, query);
    try {
        const auto found = FindResource(query.Name, query.Kind);
        Require(expected && Same(found, *expected), "a lookup finds the first matching entry's own bytes");
        TResourceStream stream(query.Name, query.Kind);
        std::vector<std::uint8_t> read(found.size() + 1);
        Require(stream.Size() == found.size() && stream.Read(read.data(), read.size()) == found.size()
                && std::equal(found.begin(), found.end(), read.begin()),
            "a resource stream reads exactly the entry's bytes");
        // From any position, up to and past the end, a stream reads what is left.
        for (const std::size_t position : {found.size() / 2, found.size(), found.size() + 1}) {
            stream.SetPosition(position);
            const std::size_t left = position < found.size() ? found.size() - position : 0;
            Require(stream.Read(read.data(), read.size()) == left
                    && std::equal(found.begin() + std::ptrdiff_t(found.size() - left), found.end(), read.begin())
                    && stream.Read(read.data(), 1) == 0,
                "a resource stream reads what is left from its position");
        }
    } catch (const Exception& error) {
        Require(!expected, "a lookup finds every matching entry");
        // The message is a C string, so a name holding a NUL byte shows up to that byte.
        const std::string message = "Resource " + std::string(query.Name) + " not found";
        Require(error.Message() == message.c_str(), "a lookup that finds nothing says Resource <name> not found");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    std::vector<Line> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::find(input.begin() + std::ptrdiff_t(start), input.end(), '\n') - input.begin();
        lines.push_back(ParseLine(input.subspan(start, end - start)));
        if (end == size)
            break;
        start = end + 1;
    }
    const Line query = lines.back();
    lines.pop_back();

    std::vector<ResourceEntry> entries;
    for (const Line& line : lines)
        entries.push_back({line.Name, line.Kind, line.Bytes});
    const std::span<const ResourceEntry> table = entries.empty() ? EmbeddedResources() : std::span(entries);
    InstallResources(table);
    CheckLookup(table, query);
    for (const ResourceEntry& entry : table)
        CheckLookup(table, {entry.Kind, entry.Name, {}});
    InstallResources({});
    return 0;
}
