// The window's scale: which setting decides, rounding, unusable values, and the screen-fit rule.
#include "platform/sdl/Scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// DecideScale gets up to three settings as text and must take the first usable one: the program's
// own, then GDK_SCALE, then Xft.dpi, with 1 when none serves. An unusable value costs one warning
// and passes the choice on. The result is then lowered until the window at that scale fits the
// available area. A second test covers how the dpi text is picked out of the X resource string.
constexpr TSize Window{719, 539};
// Three windows fit, 2157 x 1617, but four need 2876 x 2156 and are too high. The row that expects
// 4 therefore brings its own, larger area.
constexpr TSize Large{2880, 1800};

// An empty warnings list demands silence: lowering a usable scale to fit the screen must not warn.
struct Case {
    const char* what;
    ScaleSources sources;
    TSize available;
    int scale;
    std::vector<std::string> warnings;  // what each warning line must contain
};

}  // namespace

TEST(Scale, IsDecidedByTheFirstUsableSourceThenFittedToTheScreen)
{
    const std::optional<std::string> none;
    // The dpi rows follow from division by 96: 144 gives 1.5 and rounds to 2, 143.9 falls just
    // short and gives 1, 960 gives 10 and is held to 4. In the last row 4 would need 2876 pixels
    // across, while 3 needs 2157 x 1617 and fits in 2200 x 1700.
    const std::vector<Case> cases = {
        {"nothing set", {none, none, none}, Large, 1, {}},
        {"the program's own setting", {"3", none, none}, Large, 3, {}},
        {"it wins over GDK_SCALE and Xft.dpi", {"1", "2", "192"}, Large, 1, {}},
        {"GDK_SCALE over Xft.dpi", {none, "2", "96"}, Large, 2, {}},
        {"Xft.dpi 192", {none, none, "192"}, Large, 2, {}},
        {"Xft.dpi 144 rounds up", {none, none, "144"}, Large, 2, {}},
        {"Xft.dpi 143.9 rounds down", {none, none, "143.9"}, Large, 1, {}},
        {"Xft.dpi 288", {none, none, "288"}, Large, 3, {}},
        {"Xft.dpi 48 is at least 1", {none, none, "48"}, Large, 1, {}},
        {"Xft.dpi 960 is at most 4", {none, none, "960"}, {4000, 3000}, 4, {}},
        {"letters", {"abc", none, "192"}, Large, 2, {"PELZUNY_SCALE=\"abc\""}},
        {"zero", {"0", "3", none}, Large, 3, {"PELZUNY_SCALE=\"0\""}},
        {"nine", {"9", none, none}, Large, 1, {"PELZUNY_SCALE=\"9\""}},
        {"a fraction", {none, "1.5", "192"}, Large, 2, {"GDK_SCALE=\"1.5\""}},
        {"a sign", {"+2", none, none}, Large, 1, {"PELZUNY_SCALE=\"+2\""}},
        {"empty", {"", none, none}, Large, 1, {"PELZUNY_SCALE=\"\""}},
        {"two bad, then dpi", {"x", "-1", "288"}, Large, 3, {"PELZUNY_SCALE=\"x\"", "GDK_SCALE=\"-1\""}},
        {"bad dpi", {none, none, "many"}, Large, 1, {"Xft.dpi \"many\""}},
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
        // Has to be an ASSERT: the loop below indexes both lists with one counter and would run
        // past the shorter expected list.
        ASSERT_EQ(warnings.size(), c.warnings.size()) << c.what;
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << c.what << ": " << warnings[i];
    }
}

TEST(Scale, XftDpiIsReadFromTheResourceDatabase)
{
    // The value comes back as text, without the tab before it or the newline after it. The next
    // line shows that a last line with no newline counts too.
    EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), "192");
    EXPECT_EQ(XftDpiOf("Xft.dpi: 144.5"), "144.5");
    EXPECT_EQ(XftDpiOf("Xcursor.size:\t48\n"), std::nullopt);
    // The colon must follow the name directly, so a longer name that begins with Xft.dpi is no
    // match.
    EXPECT_EQ(XftDpiOf("Xft.dpiX:\t192\n"), std::nullopt);
    EXPECT_EQ(XftDpiOf(""), std::nullopt);
}
