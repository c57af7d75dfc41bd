// Where the backends put the main window, the tooltip and the error box: centred on the work area, below the pointer
// and on screen, over the window.
#include "platform/backend/Placement.h"

#include <gtest/gtest.h>

// Three placement functions are checked here as plain arithmetic on sizes, points and rectangles,
// with no window system involved. CentredOn takes the middle even when the window does not fit.
// PlacePopup and PlaceModalBox also keep their result inside the given area, which may start away
// from the origin, as a second monitor's does.
TEST(Centring, TheWindowStandsInTheMiddleOfTheWorkArea)
{
    struct Case {
        const char* Name;
        TSize Window;
        TRect Area;
        TPoint Expected;
    };
    // clang-format off
    for (const Case& c : {
             // Half the space left over is added to the area's corner, rounded towards zero: (1280
             // - 719) / 2 gives 280, and for the area that is too small (640 - 719) / 2 gives -39,
             // not -40. With panels, 64 + (1216 - 719) / 2 is 312.
             Case{"a whole screen",                      {719, 539},   {0, 0, 1280, 1024},    {280, 242}},
             Case{"a pixel left over goes right, down",  {719, 539},   {0, 0, 1280, 1025},    {280, 243}},
             Case{"a panel on top and one on the left",  {719, 539},   {64, 30, 1280, 1024},  {312, 257}},
             Case{"a second monitor to the right",       {1438, 1078}, {1920, 0, 3840, 2160}, {2161, 541}},
             Case{"larger than the area: the same rule",  {719, 539},   {0, 0, 640, 480},      {-39, -29}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CentredOn(c.Window, c.Area), c.Expected);
    }
}

TEST(PopupPlacement, TheTooltipStaysOnTheScreenAtEveryScale)
{
    const TRect screen{0, 0, 1024, 768};
    // The size before scaling: the expected placements hold it multiplied by the scale.
    const TSize content{50, 17};
    struct Case {
        const char* Name;
        TPoint Pointer;
        int Scale;
        PopupPlacement Expected;
    };
    // clang-format off
    for (const Case& c : {
             // The tooltip hangs 20 pixels times the scale below the pointer. Where it would pass
             // the bottom it goes directly above instead: at scale 3, 700 + 60 + 51 is over 768,
             // so the top is 700 - 51 = 649. Across it is only slid: 1024 - 50 = 974.
             Case{"below the pointer",                    {300, 200},   1, {{300, 220}, {50, 17}}},
             Case{"slid left at the right edge",          {1000, 200},  1, {{974, 220}, {50, 17}}},
             Case{"above the pointer at the bottom edge", {300, 760},   1, {{300, 743}, {50, 17}}},
             Case{"both at the bottom-right corner",      {1023, 767},  1, {{974, 750}, {50, 17}}},
             Case{"never past the top-left corner",       {-40, -40},   1, {{0, 0}, {50, 17}}},
             Case{"twice the size, twice as far below",   {300, 200},   2, {{300, 240}, {100, 34}}},
             Case{"at scale 2 slid left sooner",          {950, 200},   2, {{924, 240}, {100, 34}}},
             Case{"at scale 3 above the pointer",         {300, 700},   3, {{300, 649}, {150, 51}}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PlacePopup(c.Pointer, content, c.Scale, screen), c.Expected);
    }
}

TEST(PopupPlacement, AScreenThatDoesNotStartAtTheOriginKeepsTheTooltipInsideIt)
{
    const TRect second{1920, 100, 3840, 1180};
    EXPECT_EQ(PlacePopup({1900, 90}, {50, 17}, 1, second).TopLeft, (TPoint{1920, 110}));
    // At scale 2 the tooltip is 100 by 34, so the left is 3840 - 100 = 3740. Below the pointer it
    // would pass 1180, so the top is 1179 - 34 = 1145.
    EXPECT_EQ(PlacePopup({3839, 1179}, {50, 17}, 2, second).TopLeft, (TPoint{3740, 1145}));
}

TEST(ModalBoxPlacement, TheBoxStandsOverTheWindowAndOnTheWorkArea)
{
    const TRect area{0, 0, 1280, 1024};
    const TSize box{300, 100};
    struct Case {
        const char* Name;
        std::optional<TRect> Window;
        TRect Area;
        // The height kept free above the box for its title bar; the expected places are those of
        // the box below that bar.
        int Title;
        TPoint Expected;
    };
    // clang-format off
    for (const Case& c : {
             // Centring comes first, then the box is moved onto the area. Over the window at (100,
             // 200) the left is 100 + (719 - 300) / 2 = 309. For the window above, the centred top
             // is -281, which becomes 22 to leave room for the title. Where the area is too small,
             // the left and top limits win over the right and bottom ones.
             Case{"centred on the shown window",          TRect{100, 200, 819, 739},   area,                 22, {309, 419}},
             Case{"no window shown: on the work area",    std::nullopt,                area,                 22, {490, 462}},
             Case{"a work area off the origin",           std::nullopt,                {64, 30, 1280, 1024}, 0,  {522, 477}},
             Case{"window off the left: the box on",      TRect{-600, 200, 119, 739},  area,                 22, {0, 419}},
             Case{"window off the right",                 TRect{1000, 200, 1719, 739}, area,                 22, {980, 419}},
             Case{"window above: its title on the area",  TRect{100, -500, 819, 39},   area,                 22, {309, 22}},
             Case{"no title bar to keep: the box's top",  TRect{100, -500, 819, 39},   area,                 0,  {309, 0}},
             Case{"window below",                         TRect{100, 900, 819, 1439},  area,                 22, {309, 924}},
             Case{"an area too small: left and title",    std::nullopt,                {0, 0, 200, 80},      22, {0, 22}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PlaceModalBox(box, c.Window, c.Area, c.Title), c.Expected);
    }
}
