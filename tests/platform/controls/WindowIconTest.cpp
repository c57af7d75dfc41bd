// The program icon's way to the window: the MAINICON resource, or the system's own without one.
#include "tests/platform/controls/ControlsFixture.h"

#include "platform/graphics/Resources.h"
#include "tests/platform/graphics/TestPictures.h"

#include <cstdint>
#include <vector>

namespace {

constexpr TColor Red = 0xFF0000;
constexpr TColor White = 0xFFFFFF;

TEST(WindowIcon, TheWindowGetsTheProgramIcon)
{
    // A 16 x 16 white image first, then the 32 x 32 one the window takes: red, its top row white,
    // its left column of four pixels transparent.
    const Bytes small = IconImage(
        16, {White}, [](int, int) { return 0; }, [](int, int) { return false; });
    const Bytes large = IconImage(
        32, {Red, White}, [](int, int y) { return y == 0 ? 1 : 0; }, [](int x, int) { return x < 4; });
    const Bytes bytes = IconFile({{16, small}, {32, large}});
    const ResourceEntry table[] = {{"MAINICON", ResourceKind::GroupIcon, bytes}};
    InstallResources(table);
    TestWindow window;
    InstallResources({});
    EXPECT_EQ(window.backend.IconSize, (TSize{32, 32}));
    ASSERT_EQ(window.backend.Icon.size(), 32u * 32u);
    EXPECT_EQ(window.backend.Icon[32 * 5 + 10], 0xFFFF0000u);
    EXPECT_EQ(window.backend.Icon[31], 0xFFFFFFFFu) << "the top row first";
    EXPECT_EQ(window.backend.Icon[32 * 5 + 3], 0x00000000u) << "masked out";
}

TEST(WindowIcon, AProgramWithoutAnIconGetsTheSystemsOwn)
{
    TestWindow window;
    EXPECT_EQ(window.backend.IconSize, (TSize{0, 0}));
    EXPECT_TRUE(window.backend.Icon.empty());
}

}  // namespace
