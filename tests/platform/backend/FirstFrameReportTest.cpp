// The first-frame line the start-up measurements read, and the setting that asks for it.
#include "platform/backend/FirstFrameReport.h"

#include <gtest/gtest.h>

// The setting is matched as a whole string, and the line is built from numbers passed in, so both
// are checked without a window or a clock.
TEST(FirstFrameReport, OnlyOneAsksForTheLine)
{
    const struct {
        const char* Setting;
        bool Wanted;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", false}, {"11", false},
        {" 1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FirstFrameReportWanted(c.Setting), c.Wanted) << (c.Setting ? c.Setting : "(unset)");
}

TEST(FirstFrameReport, TheLineCarriesTheProcessorTimeWhereItIsKnown)
{
    EXPECT_EQ(FirstFrameLine(1767225600123456, 48210), "first-frame 1767225600123456 48210\n");
    EXPECT_EQ(FirstFrameLine(1767225600123456, std::nullopt), "first-frame 1767225600123456\n");
    // A processor time of 0 is a known value and is still written; only nullopt drops the field.
    EXPECT_EQ(FirstFrameLine(5, 0), "first-frame 5 0\n");
}
