// Pictures and the icon that travel inside the program, found by name and kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The kinds of embedded resource. A file assets/<kind>/<Name>.<ext> is embedded as the
// resource Name of that kind: rcdata, bitmap, icon, form.
enum class ResourceKind {
    RcData,     // raw bytes (the board background JPEG)
    Bitmap,     // a device-independent bitmap without its file header
    GroupIcon,  // an icon file
    Form,       // a picture of a window control, stored under the control's name
};

struct ResourceEntry {
    std::string_view Name;
    ResourceKind Kind;
    std::span<const std::uint8_t> Bytes;
};

// Makes a table of resources the one the lookups search. The table must outlive every lookup;
// the program installs its embedded table once at start-up, tests install their own fixtures.
void InstallResources(std::span<const ResourceEntry> table);

// The bytes of the named resource of the given kind; names match without regard to ASCII case.
// Throws Exception("Resource <name> not found") when there is none.
std::span<const std::uint8_t> FindResource(std::string_view name, ResourceKind kind);
