// Fuzzes the icon reader (ICO files). A refused icon file leaves the icon as it was and says
// "Icon image is not valid"; an icon that loads is between 1 and 256 pixels a side.
#include "tests/fuzz/FuzzCheck.h"

#include "platform/graphics/Icon.h"
#include "platform/graphics/Exception.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::span<const std::uint8_t> programIcon = ProgramPicture("MAINICON", ResourceKind::GroupIcon);
    static const TIcon reference = [] {
        TIcon icon;
        icon.LoadFromBytes(programIcon);
        return icon;
    }();
    TIcon icon = reference;
    try {
        icon.LoadFromBytes({data, size});
    } catch (const Exception& error) {
        Require(error.Message() == "Icon image is not valid", "a refused icon says Icon image is not valid");
        Require(icon.Width() == reference.Width() && icon.Height() == reference.Height()
                && std::ranges::equal(icon.Argb(), reference.Argb()),
            "a refused icon leaves the icon as it was");
        return 0;
    }
    Require(icon.Width() >= 1 && icon.Width() <= 256 && icon.Height() >= 1 && icon.Height() <= 256,
        "an icon that loads is 1 to 256 pixels a side");
    Require(icon.Argb().size() == std::size_t(icon.Width()) * std::size_t(icon.Height()),
        "an icon that loads has a pixel for each place");
    return 0;
}
