// The page's desk: the pixel grid of each ratio, the snapping to it, the window's canvas, the scale from the ratio
// and ?scale=, the top band kept in reach, and the zoom of a touch screen.
#include "platform/backend/DoubleClick.h"
#include "platform/web/DeskLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

TEST(PixelGrid, EachRatioHasTheStepWholeInBothKindsOfPixels)
{
    struct Case {
        const char* Name;
        double Ratio;
        PixelGrid Expected;
    };
    // clang-format off
    for (const Case& c : {
             Case{"1",                               1.0,                {1, 1}},
             Case{"2",                               2.0,                {2, 1}},
             Case{"3",                               3.0,                {3, 1}},
             Case{"1.25: 5 device are 4 CSS",        1.25,               {5, 4}},
             Case{"1.5",                             1.5,                {3, 2}},
             Case{"2.5",                             2.5,                {5, 2}},
             Case{"1.75 (zoom 175%)",                1.75,               {7, 4}},
             Case{"zoom 110% as the browser's float", 1.100000023841858, {11, 10}},
             Case{"zoom 90% as the browser's float",  0.8999999761581421, {9, 10}},
             Case{"zoom 67%: two thirds",            0.6666666865348816, {2, 3}},
             Case{"zoom 33%: a third",               0.3333333432674408, {1, 3}},
             Case{"1.925 (175% at 110%): 77/40",     1.9249999523162842, {1, 1}},
             Case{"1.575 (175% at 90%): 63/40",      1.5750000476837158, {1, 1}},
             Case{"2.025 (225% at 90%): 81/40",      2.0250000953674316, {1, 1}},
             Case{"2.475 (225% at 110%): 99/40",     2.4749999046325684, {1, 1}},
             Case{"1.33125 (tvdpi): 213/160",        1.3312499523162842, {1, 1}},
             Case{"2.625",                           2.625,              {21, 8}},
             Case{"3.5",                             3.5,                {7, 2}},
             Case{"no small fraction: device pixels", 1.2345678,          {1, 1}},
             Case{"nonsense: device pixels",         -1.0,               {1, 1}},
             Case{"not a number: device pixels",     std::nan(""),       {1, 1}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GridOf(c.Ratio), c.Expected);
    }
}

TEST(PixelGrid, SnappedPlacesAreWholeCssPixelsAndTheNearestStep)
{
    const PixelGrid fiveFour{5, 4};
    EXPECT_EQ(SnapToGrid(0, fiveFour), 0);
    EXPECT_EQ(SnapToGrid(2, fiveFour), 0);
    EXPECT_EQ(SnapToGrid(3, fiveFour), 5);    // past half a step: up
    EXPECT_EQ(SnapToGrid(-3, fiveFour), -5);  // a window partly off the desk's left edge
    EXPECT_EQ(SnapToGrid(-2, fiveFour), 0);
    EXPECT_EQ(SnapToGrid(TPoint{283, 1}, PixelGrid{1, 1}), (TPoint{283, 1}));
    // Every snapped place is exactly a whole number of CSS pixels, at every ratio with a grid.
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 1.100000023841858}) {
        const PixelGrid grid = GridOf(ratio);
        for (int device = -50; device <= 50; ++device) {
            const double css = CssOf(SnapToGrid(device, grid), grid, ratio);
            EXPECT_EQ(css, std::round(css)) << "ratio " << ratio << ", device pixel " << device;
            EXPECT_NEAR(css * ratio, SnapToGrid(device, grid), 1e-4);
        }
    }
    // Off the grid the place is the device pixels over the ratio, and so it is everywhere at a ratio
    // without a grid, whose fallback {1, 1} is no grid of its own: 77 device pixels at 1.925 are
    // 40 CSS pixels, not 77.
    EXPECT_DOUBLE_EQ(CssOf(7, PixelGrid{5, 4}, 1.25), 5.6);
    EXPECT_NEAR(CssOf(77, GridOf(1.9249999523162842), 1.9249999523162842), 40.0, 1e-5);
    EXPECT_DOUBLE_EQ(CssOf(283, PixelGrid{1, 1}, 1.0), 283.0);
}

TEST(WindowCanvas, AScaleBelowTheRatioDrawsOnDevicePixelsPaddedToTheGrid)
{
    const TSize window{719, 539};
    struct Case {
        const char* Name;
        double Ratio;
        int Scale;
        WindowCanvas Expected;
    };
    // clang-format off
    for (const Case& c : {
             Case{"ratio 1 at 1: the window's own size",    1.0,  1, {{719, 539},   1}},
             Case{"ratio 1 at 2: stretched by the browser",  1.0,  2, {{719, 539},   1}},
             Case{"ratio 1.5 at 2: stretched",               1.5,  2, {{719, 539},   1}},
             Case{"ratio 3 at 3",                            3.0,  3, {{719, 539},   1}},
             Case{"ratio 2 at 1: device pixels, one padded", 2.0,  1, {{720, 540},   1}},
             Case{"ratio 3 at 2: 1438 x 1078 padded to 3",   3.0,  2, {{1440, 1080}, 2}},
             Case{"ratio 2.5 at 2: padded to 5",             2.5,  2, {{1440, 1080}, 2}},
             Case{"ratio 1.25 at 1: below, padded to 5",     1.25, 1, {{720, 540},   1}},
             Case{"zoom 110% at 1, the browser's float",     1.100000023841858, 1, {{726, 539}, 1}},
             Case{"1.925 at 2: stretched",                   1.9249999523162842, 2, {{719, 539}, 1}},
             Case{"1.925 at 1: device pixels, no grid to pad to", 1.9249999523162842, 1, {{719, 539}, 1}},
             Case{"3.5 at 3: padded to 7",                   3.5,  3, {{2163, 1617}, 3}},
             Case{"2 as a float a hair above it, at 2",      2.0000001, 2, {{719, 539}, 1}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WindowCanvasOf(window, c.Scale, GridOf(c.Ratio), c.Ratio), c.Expected);
    }
}

TEST(WindowOnTheDesk, AtEveryRatioItIsFirstShownCentredAndPlacedToTheDevicePixel)
{
    // The window of 719 x 539 on the checks' desk of 1280 x 900 CSS pixels, at the ratios of the
    // desktops' scalings and the browser's zooms (as the browser's floats): the desk in device
    // pixels as the page measures it (the screen's: 1280 CSS pixels at the float of 1.925 are
    // 2464), the scale, and the first place, centred and on the grid where the ratio has one (whole
    // CSS pixels then).
    const TSize window{719, 539};
    struct Case {
        const char* Name;
        double Ratio;
        TSize Desk;
        int Scale;
        TPoint First;
    };
    // clang-format off
    for (const Case& c : {
             Case{"1",                        1.0,                {1280, 900},  1, {280, 180}},
             Case{"1.25: on the step of 5",   1.25,               {1600, 1125}, 1, {440, 295}},
             Case{"1.5",                      1.5,                {1920, 1350}, 2, {240, 135}},
             Case{"2",                        2.0,                {2560, 1800}, 2, {562, 362}},
             Case{"2.5",                      2.5,                {3200, 2250}, 3, {520, 315}},
             Case{"3",                        3.0,                {3840, 2700}, 3, {840, 540}},
             Case{"1.925: no grid, centred",  1.9249999523162842, {2464, 1732}, 2, {513, 327}},
             Case{"1.575",                    1.5750000476837158, {2016, 1417}, 2, {289, 169}},
             Case{"2.025",                    2.0250000953674316, {2592, 1822}, 2, {577, 372}},
             Case{"2.475",                    2.4749999046325684, {3168, 2227}, 2, {865, 574}},
             Case{"1.33125",                  1.3312499523162842, {1704, 1198}, 1, {492, 329}},
             Case{"1.1: on the step of 11",   1.100000023841858,  {1408, 990},  1, {341, 220}},
             Case{"2.625: on the step of 21", 2.625,              {3360, 2362}, 3, {609, 378}},
             Case{"3.5: scale 4, step of 7",  3.5,                {4480, 3150}, 4, {805, 497}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        const PixelGrid grid = GridOf(c.Ratio);
        const int scale = PageScale(std::nullopt, c.Ratio, window, c.Desk, [](const std::string&) {});
        EXPECT_EQ(scale, c.Scale);
        const TPoint first =
            FirstPlace({window.Width * scale, window.Height * scale}, {0, 0, c.Desk.Width, c.Desk.Height}, grid);
        EXPECT_EQ(first, c.First);
        const CssPlacement place = PlacementOf(first, scale, grid, c.Ratio);
        if (grid != PixelGrid{}) {
            EXPECT_EQ(place.Left, std::round(place.Left));
            EXPECT_EQ(place.Top, std::round(place.Top));
        }
        // Wherever it goes after (a drag, a new layout), the browser's ratio times the CSS numbers
        // is the device pixel and the scale asked for, at every place on and off the grid: to a
        // ten-thousandth of a device pixel (a grid's whole CSS pixels times the float of 1.1 are a
        // millionth off), far from the half pixel that would take another.
        for (int device = -40; device <= 3000; device += 7) {
            const CssPlacement at = PlacementOf({device, device + 1}, scale, grid, c.Ratio);
            ASSERT_NEAR(at.Left * c.Ratio, device, 1e-4) << "device pixel " << device;
            ASSERT_NEAR(at.Top * c.Ratio, device + 1, 1e-4) << "device pixel " << device + 1;
            ASSERT_NEAR(at.Pixel * c.Ratio, scale, 1e-9);
        }
    }
}

TEST(PageScale, TheRatioGivesTheDensityAndScaleParameterTheProgramsSetting)
{
    const TSize window{719, 539};
    const TSize roomy{4000, 3000};
    struct Case {
        const char* Name;
        std::optional<std::string> Parameter;
        double Ratio;
        TSize Desk;
        int Expected;
        std::vector<std::string> Warnings;
    };
    // clang-format off
    for (const Case& c : {
             Case{"ratio 1",                          std::nullopt, 1.0,  roomy,        1, {}},
             Case{"ratio 1.25 rounds down",           std::nullopt, 1.25, roomy,        1, {}},
             Case{"ratio 1.5 rounds up",              std::nullopt, 1.5,  roomy,        2, {}},
             Case{"ratio 2",                          std::nullopt, 2.0,  roomy,        2, {}},
             Case{"ratio 2.5",                        std::nullopt, 2.5,  roomy,        3, {}},
             Case{"ratio 3",                          std::nullopt, 3.0,  roomy,        3, {}},
             Case{"?scale= decides over the ratio",   "1",          3.0,  roomy,        1, {}},
             Case{"?scale=4 on a plain screen",       "4",          1.0,  roomy,        4, {}},
             Case{"lowered until it fits the desk",   std::nullopt, 3.0,  {1600, 1200}, 2, {}},
             Case{"?scale= lowered too",              "4",          1.0,  {1600, 1200}, 2, {}},
             Case{"a desk smaller than the window",   std::nullopt, 2.0,  {640, 480},   1, {}},
             Case{"an empty ?scale= is not set",      "",           2.0,  roomy,        2, {}},
             Case{"a bad ?scale= is said and skipped", "big",       2.0,  roomy,        2,
                  {"ignoring ?scale=\"big\": not a whole number from 1 to 4"}},
             Case{"five is too large",                "5",          1.0,  roomy,        1,
                  {"ignoring ?scale=\"5\": not a whole number from 1 to 4"}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        std::vector<std::string> warnings;
        const auto warn = [&warnings](const std::string& text) { warnings.push_back(text); };
        EXPECT_EQ(PageScale(c.Parameter, c.Ratio, window, c.Desk, warn), c.Expected);
        EXPECT_EQ(warnings, c.Warnings);
    }
}

TEST(TopBand, IsATitleBarsHeightAcrossTheMiddleHalfOfAnyWindow)
{
    EXPECT_EQ(TopBandOf({719, 539}), (TRect{179, 0, 540, TopBandHeight}));
    EXPECT_EQ(TopBandOf({100, 10}), (TRect{25, 0, 75, 10})) << "a window lower than a title bar: all its height";
    EXPECT_EQ(TopBandOf({3, 30}), (TRect{0, 0, 3, TopBandHeight})) << "a window too narrow to halve: all its width";
}

TEST(KeepGripOnDesk, TheTopBandStaysWithinReachWhereverTheWindowIsPut)
{
    // A window of 719 x 539, its band 179..540 of its width and its first 20 rows, on a desk of
    // 1000 x 800, 32 pixels of reach.
    const TRect band = TopBandOf({719, 539});
    const TRect desk{0, 0, 1000, 800};
    struct Case {
        const char* Name;
        TPoint Asked;
        int Scale;
        TPoint Expected;
    };
    // clang-format off
    for (const Case& c : {
             Case{"on the desk: as asked",                    {100, 100},   1, {100, 100}},
             Case{"partly off every edge but in reach",       {-500, 700},  1, {-500, 700}},
             Case{"far left: 32 pixels of the band remain",   {-900, 100},  1, {-508, 100}},
             Case{"far right: 32 pixels of the band remain",  {990, 100},   1, {789, 100}},
             Case{"above: the window's top on the desk",      {100, -50},   1, {100, 0}},
             Case{"below: the band's bottom on the desk",     {100, 900},   1, {100, 780}},
             Case{"at scale 2 the limits double",             {-2000, -50}, 2, {-1016, 0}},
             Case{"at scale 2 at the bottom-right",           {2000, 2000}, 2, {578, 760}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(KeepGripOnDesk(c.Asked, band, c.Scale, desk, TopBandReach), c.Expected);
    }
}

TEST(KeepGripOnDesk, ADeskTooSmallForTheGripKeepsItsTopLeftCorner)
{
    // Too low for the band: its top stays on the desk.
    EXPECT_EQ(KeepGripOnDesk({300, 300}, TopBandOf({719, 539}), 1, TRect{0, 0, 40, 10}, 32), (TPoint{-171, 0}));
    // A grip narrower than the reach needs all of it on the desk, and no more.
    const TRect narrow{0, 0, 10, 5};
    EXPECT_EQ(KeepGripOnDesk({-100, 0}, narrow, 1, TRect{0, 0, 100, 100}, 32), (TPoint{0, 0}));
    EXPECT_EQ(KeepGripOnDesk({100, 0}, narrow, 1, TRect{0, 0, 100, 100}, 32), (TPoint{90, 0}));
    // A desk narrower than that grip: its left end at the desk's left edge.
    EXPECT_EQ(KeepGripOnDesk({50, 0}, narrow, 1, TRect{0, 0, 6, 100}, 32), (TPoint{0, 0}));
}

TEST(PlaceOnChangedDesk, AWindowShownWholeStaysWholeWhereItFitsAndCentredIfItWas)
{
    // The window of 719 x 539 window pixels as a phone (390 x 844 CSS pixels at ratio 3), a tablet
    // (820 x 1180 at ratio 2) and a desktop have it, turned or resized: `shown` is its size at the
    // scale the new desk gives it.
    const TSize window{719, 539};
    struct Case {
        const char* Name;
        TSize BeforeShown;
        TRect BeforeDesk;
        TPoint BeforeAt;  // in the new desk's pixels, where the page kept it
        PixelGrid Grid;
        TSize Shown;
        TRect Desk;
        TPoint Expected;
    };
    const TSize one = window, two{window.Width * 2, window.Height * 2};
    // clang-format off
    for (const Case& c : {
             Case{"a phone turned: centred again, now at scale 2",  one, {0, 0, 1170, 2532}, {225, 996}, {3, 1}, two, {0, 0, 2532, 1170}, {546, 45}},
             Case{"and turned back: centred at scale 1",           two, {0, 0, 2532, 1170}, {546, 45},  {3, 1}, one, {0, 0, 1170, 2532}, {225, 996}},
             Case{"a tablet turned: centred again at scale 2",      two, {0, 0, 1640, 2360}, {102, 642}, {2, 1}, two, {0, 0, 2360, 1640}, {462, 282}},
             Case{"a window put whole elsewhere moves only in",    one, {0, 0, 1280, 900},  {500, 300}, {1, 1}, one, {0, 0, 800, 600},   {81, 61}},
             Case{"and where it still fits as it was, stays",      one, {0, 0, 1280, 900},  {20, 30},   {1, 1}, one, {0, 0, 800, 600},   {20, 30}},
             Case{"too wide now: its left edge at the desk's",     one, {0, 0, 1280, 900},  {500, 300}, {1, 1}, one, {0, 0, 600, 700},   {0, 161}},
             Case{"too low now: its top at the desk's",            one, {0, 0, 1280, 900},  {500, 300}, {1, 1}, one, {0, 0, 1000, 400},  {281, 0}},
             Case{"centred, too low now: centred across only",     one, {0, 0, 1280, 900},  {280, 180}, {1, 1}, one, {0, 0, 1000, 400},  {140, 0}},
             Case{"partly off before: left where it was",          one, {0, 0, 1280, 900},  {900, 700}, {1, 1}, one, {0, 0, 800, 600},   {900, 700}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        const Standing before = StandingOf(c.BeforeAt, c.BeforeShown, c.BeforeDesk, c.Grid);
        EXPECT_EQ(PlaceOnChangedDesk(before, c.BeforeAt, c.Shown, c.Desk, c.Grid), c.Expected);
    }
}

TEST(PlaceOnChangedDesk, StandingIsCentredOnlyWhereTheWindowWasFirstShown)
{
    const TRect desk{0, 0, 1280, 900};
    const PixelGrid grid{1, 1};
    EXPECT_EQ(StandingOf(FirstPlace({719, 539}, desk, grid), {719, 539}, desk, grid), Standing::Centred);
    EXPECT_EQ(StandingOf({281, 180}, {719, 539}, desk, grid), Standing::Whole);
    EXPECT_EQ(StandingOf({0, 0}, {719, 539}, desk, grid), Standing::Whole) << "touching the corner is on the desk";
    EXPECT_EQ(StandingOf({562, 0}, {719, 539}, desk, grid), Standing::Partly) << "a pixel past the right edge";
    EXPECT_EQ(StandingOf({0, -1}, {719, 539}, desk, grid), Standing::Partly);
}

TEST(Zoom, StepsRunFromTheFittingScaleToTheFirstThatMakesACellAFingersSize)
{
    // The devices the page is zoomed on, their desks in device pixels; `fit` is the scale the page
    // first shows the window at there.
    struct Case {
        const char* Name;
        double Ratio;
        TSize Desk;
        std::optional<std::string> ScaleParameter;
        int Fit;
        int Largest;
    };
    // clang-format off
    for (const Case& c : {
             Case{"a phone upright (390 x 844 at 3)",     3.0,  {1170, 2532}, std::nullopt, 1, 6},
             Case{"a phone turned (844 x 390 at 3)",      3.0,  {2532, 1170}, std::nullopt, 2, 6},
             Case{"a tablet upright (820 x 1180 at 2)",   2.0,  {1640, 2360}, std::nullopt, 2, 4},
             Case{"a tablet turned (1180 x 820 at 2)",    2.0,  {2360, 1640}, std::nullopt, 2, 4},
             Case{"a desktop at ratio 1",                 1.0,  {1280, 900},  std::nullopt, 1, 2},
             Case{"ratio 1.75: 3 exactly, not a hair more", 1.75, {2240, 1575}, std::nullopt, 2, 3},
             Case{"?scale=4 above them: no zoom past it", 1.0,  {3000, 2200}, "4",          4, 4},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        const int fit = PageScale(c.ScaleParameter, c.Ratio, {719, 539}, c.Desk, [](const std::string&) {});
        EXPECT_EQ(fit, c.Fit);
        const int largest = LargestZoom(fit, c.Ratio);
        EXPECT_EQ(largest, c.Largest);
        // A cell at the largest step is a finger's size in CSS pixels; a step below it is not.
        if (largest > fit) {
            EXPECT_GE(SmallTarget * largest / c.Ratio, FingerTarget - 1e-9);
            EXPECT_LT(SmallTarget * (largest - 1) / c.Ratio, FingerTarget);
        }
    }
    EXPECT_EQ(LargestZoom(2, std::nan("")), 2) << "a ratio that is no number zooms nothing";
}

TEST(Zoom, APinchStepsAsTheFingersSpreadAndCloseWithAStepOfPlay)
{
    struct Case {
        const char* Name;
        int Current;
        int StartScale;
        double StartDistance;
        double Distance;
        int Expected;
    };
    // A phone upright: steps 1 to 6.
    // clang-format off
    for (const Case& c : {
             Case{"fingers held still",                        1, 1, 100, 100, 1},
             Case{"not yet twice as far apart",                1, 1, 100, 199, 1},
             Case{"twice as far apart: scale 2",               1, 1, 100, 200, 2},
             Case{"six and a half times: the largest",         1, 1, 100, 650, 6},
             Case{"further still: no step past the largest",   6, 1, 100, 2000, 6},
             Case{"closing from 3 to ask 2.5: stays 3",        3, 1, 100, 250, 3},
             Case{"closing to ask 2: down to 2",               3, 1, 100, 200, 2},
             Case{"from 6, half as far apart asks 3",          6, 6, 200, 100, 3},
             Case{"closed to nothing: the fitting scale",      4, 4, 200, 1, 1},
             Case{"a distance of nothing changes nothing",     4, 4, 0, 100, 4},
             Case{"a current step below the fit is lifted",    0, 1, 100, 100, 1},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PinchStep(c.Current, c.StartScale, c.StartDistance, c.Distance, 1, 6), c.Expected);
    }
}

TEST(Zoom, TheSpotBetweenTheFingersStaysUnderThemToHalfADevicePixel)
{
    // From every step to every other, about desk pixels over the window, beside it and off its
    // corner: the spot shown at the middle of the desk pixel before is within half a device pixel
    // of it after.
    const TPoint topLeft{225, 996};
    for (const TPoint at : {TPoint{585, 1266}, TPoint{226, 997}, TPoint{40, 150}, TPoint{1169, 2531}}) {
        for (int from = 1; from <= 6; ++from) {
            for (int to = 1; to <= 6; ++to) {
                SCOPED_TRACE(::testing::Message() << at.X << "," << at.Y << " from " << from << " to " << to);
                const WindowSpot spot = SpotUnder(at, topLeft, from);
                const TPoint placed = PlaceSpotUnder(spot, at, to);
                const WindowSpot kept = SpotUnder(at, placed, to);
                EXPECT_LE(std::abs(kept.X - spot.X) * to, 0.5 + 1e-9);
                EXPECT_LE(std::abs(kept.Y - spot.Y) * to, 0.5 + 1e-9);
            }
        }
    }
    EXPECT_EQ(PlaceSpotUnder(SpotUnder({585, 1266}, topLeft, 1), {585, 1266}, 1), topLeft) << "no step: no move";
    EXPECT_EQ(SpotUnder({227, 998}, {225, 996}, 2), (WindowSpot{1.25, 1.25})) << "a device pixel's middle";
}

TEST(Zoom, AZoomedWindowCoversTheDeskWhereItIsLongerAndStandsWholeWhereItFits)
{
    struct Case {
        const char* Name;
        TPoint Asked;
        TSize Shown;
        TRect Desk;
        TPoint Expected;
    };
    const TRect phone{0, 0, 1170, 2532};
    const TSize six{719 * 6, 539 * 6}, three{719 * 3, 539 * 3};
    // clang-format off
    for (const Case& c : {
             Case{"longer both ways, covering: as asked",       {-1577, -351}, six,   phone, {-1577, -351}},
             Case{"its left edge never inside the desk",        {40, -351},    six,   phone, {0, -351}},
             Case{"its right edge never inside the desk",       {-4000, -351}, six,   phone, {-3144, -351}},
             Case{"its top edge never inside the desk",         {-1577, 10},   six,   phone, {-1577, 0}},
             Case{"its bottom edge never inside the desk",      {-1577, -900}, six,   phone, {-1577, -702}},
             Case{"fitting down the desk: whole on it that way", {-400, 2000}, three, phone, {-400, 915}},
             Case{"and above it",                               {-400, -30},   three, phone, {-400, 0}},
             Case{"a safe area's edges are the desk's",         {200, 0},      six,   {132, 141, 2400, 1170}, {132, 0}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(KeepZoomedInView(c.Asked, c.Shown, c.Desk), c.Expected);
    }
}

TEST(Zoom, ADoubleTapOnTheDeskIsTwoTapsQuickAndCloseAndAThirdStartsOver)
{
    const PressRecord first{0, {100, 100}, 1000, false};
    EXPECT_FALSE(IsSecondPress(std::nullopt, first, 48));
    EXPECT_TRUE(IsSecondPress(first, {0, {140, 60}, 1500, false}, 48)) << "within reach and time";
    EXPECT_FALSE(IsSecondPress(first, {0, {149, 100}, 1100, false}, 48)) << "too far across";
    EXPECT_FALSE(IsSecondPress(first, {0, {100, 100}, 1501, false}, 48)) << "too late";
    EXPECT_FALSE(IsSecondPress(PressRecord{0, {100, 100}, 1000, true}, {0, {100, 100}, 1100, false}, 48))
        << "the tap before was the second of one";
    EXPECT_TRUE(IsSecondPress(PressRecord{0, {0, 0}, 0xFFFFFF00u, false}, {0, {0, 0}, 0x40, false}, 48))
        << "across the clock's wrap";
}
