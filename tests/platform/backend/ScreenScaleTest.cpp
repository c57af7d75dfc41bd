// The window's scale: which setting decides, rounding, unusable values, the screen-fit rule, and
// positions divided by it.
#include "platform/backend/ScreenScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The scale functions take settings and sizes as arguments, so these tests need neither an
// environment nor a screen. DecideScale goes through its sources in order, reports unusable ones
// through a callback and lowers the result until the scaled window fits. Unscaled and
// ClientToScreenAt then convert points by a scale that is already decided. The window size here is
// the one the scales are fitted for.
constexpr TSize Window{719, 539};
// Room for scale 3 but not 4: three windows are 2157 by 1617, while four would be 2156 high. The
// row that expects 4 therefore brings a larger screen.
constexpr TSize Large{2880, 1800};

struct Case {
    const char* what;
    // In order: the program's own setting, GDK_SCALE, the DPI and, where given, the name that
    // warnings use for the first.
    ScaleSources sources;
    TSize available;
    int scale;
    std::vector<std::string> warnings;  // what each warning line must contain
};

}  // namespace

TEST(Scale, IsDecidedByTheFirstUsableSourceThenFittedToTheScreen)
{
    const std::optional<std::string> none;
    // The DPI is divided by 96 and rounded, so 144 gives 1.5 and then 2, and the result is held to
    // 1 to 4. A setting outside that range is not clamped but warned of and passed over, so "9"
    // ends at 1. An empty one is passed over without a warning. The fit comes last: 2200 by 1700
    // holds three windows of 719 by 539 but not four, so 4 becomes 3.
    const std::vector<Case> cases = {
        {"nothing set", {none, none, none}, Large, 1, {}},
        {"the program's own setting", {"3", none, none}, Large, 3, {}},
        {"it wins over GDK_SCALE and the DPI", {"1", "2", "192"}, Large, 1, {}},
        {"GDK_SCALE over the DPI", {none, "2", "96"}, Large, 2, {}},
        {"DPI 192", {none, none, "192"}, Large, 2, {}},
        {"DPI 144 rounds up", {none, none, "144"}, Large, 2, {}},
        {"DPI 143.9 rounds down", {none, none, "143.9"}, Large, 1, {}},
        {"DPI 288", {none, none, "288"}, Large, 3, {}},
        {"DPI 48 is at least 1", {none, none, "48"}, Large, 1, {}},
        {"DPI 960 is at most 4", {none, none, "960"}, {4000, 3000}, 4, {}},
        {"letters", {"abc", none, "192"}, Large, 2, {"PELZUNY_SCALE=\"abc\""}},
        {"zero", {"0", "3", none}, Large, 3, {"PELZUNY_SCALE=\"0\""}},
        {"nine", {"9", none, none}, Large, 1, {"PELZUNY_SCALE=\"9\""}},
        {"a fraction", {none, "1.5", "192"}, Large, 2, {"GDK_SCALE=\"1.5\""}},
        {"a sign", {"+2", none, none}, Large, 1, {"PELZUNY_SCALE=\"+2\""}},
        {"empty is not set", {"", "2", none}, Large, 2, {}},
        {"all empty", {"", "", ""}, Large, 1, {}},
        {"two bad, then dpi", {"x", "-1", "288"}, Large, 3, {"PELZUNY_SCALE=\"x\"", "GDK_SCALE=\"-1\""}},
        {"bad dpi", {none, none, "many"}, Large, 1, {"DPI \"many\""}},
        {"the own setting warned of by the name it is given", {"abc", none, none, "?scale"}, Large, 1,
            {"ignoring ?scale=\"abc\": not a whole number from 1 to 4"}},
        {"192 dpi on 1280 x 1024 stays 1", {none, none, "192"}, {1280, 1024}, 1, {}},
        {"exactly two windows wide and high", {"2", none, none}, {1438, 1078}, 2, {}},
        {"a pixel short across", {"2", none, none}, {1437, 1078}, 1, {}},
        {"a pixel short down", {"2", none, none}, {1438, 1077}, 1, {}},
        {"4 lowered to what fits", {"4", none, none}, {2200, 1700}, 3, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const int scale =
            DecideScale(c.sources, Window, c.available, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_EQ(scale, c.scale) << c.what;
        // Stops the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(warnings.size(), c.warnings.size()) << c.what;
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << c.what << ": " << warnings[i];
    }
}

// C++ division rounds towards zero, which would put -1 and 1 at the same place at scale 2.
// Rounding down keeps the steps even across the origin: -3 at scale 2 gives -2, and -10 at scale 3
// gives -4.
TEST(Scale, PositionsAreDividedRoundingDown)
{
    // clang-format off
    const struct { TPoint screen; int scale; TPoint window; } cases[] = {
        {{0, 0}, 1, {0, 0}},     {{5, 7}, 1, {5, 7}},     {{5, 7}, 2, {2, 3}},
        {{6, 8}, 2, {3, 4}},     {{-1, -2}, 2, {-1, -1}}, {{-3, -4}, 2, {-2, -2}},
        {{11, -9}, 3, {3, -3}},  {{-10, 10}, 3, {-4, 3}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Unscaled(c.screen, c.scale), c.window) << c.screen.X << "," << c.screen.Y << " at " << c.scale;
}

// The backends' ClientToScreen: a client point and the window's place on screen, at the scale.
TEST(Scale, ClientPointsAreShownAtTheWindowsPlacePlusTheirScaledOffset)
{
    // clang-format off
    const struct { TPoint window; TPoint client; int scale; TPoint screen; } cases[] = {
        {{280, 242}, {0, 0}, 1, {280, 242}},     {{280, 242}, {300, 10}, 1, {580, 252}},
        {{0, 0}, {300, 10}, 2, {600, 20}},       {{-100, 50}, {718, 538}, 3, {2054, 1664}},
        {{40, 30}, {-5, -1}, 2, {30, 28}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ClientToScreenAt(c.window, c.client, c.scale), c.screen) << c.client.X << "," << c.client.Y;
}
