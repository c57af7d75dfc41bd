// The icon guard: a backend hands the system exactly the icon's pixels, or none.
#include "platform/backend/WindowIcon.h"

#include <gtest/gtest.h>

#include <vector>

// The guard is given spans of one shared buffer, cut to different lengths, and its answer is
// checked for length and for where it starts.
TEST(IconPixels, ExactlyTheSizesPixelsOrNone)
{
    const std::vector<std::uint32_t> pixels(32 * 32 + 5, 0xFF123456u);
    // The size -32 by -32 multiplies to 1024, just the count given, so checking the product alone
    // would let it through.
    const struct {
        const char* What;
        std::size_t Given;
        TSize Size;
        std::size_t Handed;
    } cases[] = {
        {"a whole icon", 32 * 32, {32, 32}, 32 * 32},
        {"more pixels than the size: the size's", 32 * 32 + 5, {32, 32}, 32 * 32},
        {"a pixel short", 32 * 32 - 1, {32, 32}, 0},
        {"no pixels", 0, {32, 32}, 0},
        {"an empty size", 32 * 32, {0, 32}, 0},
        {"a negative size", 32 * 32, {-32, -32}, 0},
        {"one negative side", 32 * 32, {32, -1}, 0},
        {"one pixel", 1, {1, 1}, 1},
    };
    for (const auto& c : cases) {
        const auto handed = IconPixels(std::span(pixels).first(c.Given), c.Size);
        EXPECT_EQ(handed.size(), c.Handed) << c.What;
        if (!handed.empty()) {
            // The same address shows that the span views the caller's pixels from the first one
            // on, without a copy. An empty answer has no address worth checking.
            EXPECT_EQ(handed.data(), pixels.data()) << c.What;
        }
    }
}
