// The double-click rule on the X server's times and places of the presses.
#include "platform/backend/DoubleClick.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rule is a plain function of two press records, so made-up times and places test it without
// an X server. Each case pairs an earlier press, if there was one, with a new press, and the loop
// at the end asks IsSecondPress about the pair and names the case that fails.
struct Case {
    const char* what;
    std::optional<PressRecord> previous;
    PressRecord press;
    bool second;
};

// secondOfDouble marks a press that already completed a double-click, so the next quick press must
// not count as second again.
PressRecord At(unsigned button, int x, int y, std::uint32_t time, bool secondOfDouble = false)
{
    return {button, {x, y}, time, secondOfDouble};
}

}  // namespace

TEST(DoubleClick, IsDecidedByTheServersTimeAndPlaceOfThePresses)
{
    // Times are 32-bit and wrap: modulo 2^32, 0x40 less 0xFFFFFF00 is 0x140, or 320 ms, within the
    // limit of 500. By the same sum 4900 less 5000 is over four thousand million, far outside it.
    const std::vector<Case> cases = {
        {"no press before", std::nullopt, At(1, 100, 100, 1000), false},
        {"same place, 0.1 s", At(1, 100, 100, 1000), At(1, 100, 100, 1100), true},
        {"500 ms exactly", At(1, 100, 100, 1000), At(1, 100, 100, 1500), true},
        {"501 ms", At(1, 100, 100, 1000), At(1, 100, 100, 1501), false},
        {"0.8 s apart, however late both are read", At(1, 100, 100, 1000), At(1, 100, 100, 1800), false},
        {"2 px off either way", At(1, 100, 100, 1000), At(1, 102, 98, 1100), true},
        {"3 px off across", At(1, 100, 100, 1000), At(1, 103, 100, 1100), false},
        {"3 px off down", At(1, 100, 100, 1000), At(1, 100, 97, 1100), false},
        {"another button", At(1, 100, 100, 1000), At(3, 100, 100, 1100), false},
        {"right button twice", At(3, 100, 100, 1000), At(3, 100, 100, 1100), true},
        {"third quick press starts over", At(1, 100, 100, 1100, true), At(1, 100, 100, 1200), false},
        {"across the clock's wrap", At(1, 100, 100, 0xFFFFFF00u), At(1, 100, 100, 0x40), true},
        {"an earlier stamp is no double-click", At(1, 100, 100, 5000), At(1, 100, 100, 4900), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSecondPress(c.previous, c.press), c.second) << c.what;
}
