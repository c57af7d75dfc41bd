// The wait until a deadline: never returning before it, even when a wait returns early or the
// clock jumps; never waiting endlessly; returning at once what a wait was woken for.
#include "platform/backend/DeadlineWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// What one call of the backend's wait does in the test's world: the time it takes (real time,
// which the clock counts), how far the clock jumps on top of that, and whether input the
// control tree takes arrives meanwhile.
struct WaitStep {
    nanoseconds takes = -1ns;  // -1: exactly what it was asked for
    nanoseconds jump = 0ns;
    bool input = false;
};

// The backend's parts over a clock of the test's, starting off a millisecond boundary, with the
// waits' steps taken in turn (the last repeated). Counts what the loop asked.
struct World {
    nanoseconds clock = 7'000'123'456ns;
    nanoseconds waited = 0ns;   // real time the waits took
    nanoseconds forward = 0ns;  // the clock's steps forward over the waits
    std::vector<WaitStep> steps;
    bool inputPending = false;
    std::vector<int> waits;        // each wait's milliseconds, as asked
    std::vector<bool> afterWaits;  // each poll's afterWait
    std::size_t maxWaits = 1000;   // more waits than this is an endless wait

    DeadlineWaitParts Parts()
    {
        return {[this](bool afterWait) -> std::optional<BackendEvent> {
                    afterWaits.push_back(afterWait);
                    if (!std::exchange(inputPending, false))
                        return std::nullopt;
                    return BackendEvent{BackendEvent::Type::MouseMove, {3, 4}, mbLeft, false, 0};
                },
            [this](int milliseconds) {
                waits.push_back(milliseconds);
                if (waits.size() > maxWaits)
                    throw std::runtime_error("waited endlessly");
                const WaitStep& step = steps.at(std::min(waits.size(), steps.size()) - 1);
                const nanoseconds takes =
                    step.takes >= 0ns ? step.takes : nanoseconds(std::chrono::milliseconds(milliseconds));
                waited += takes;
                clock += takes + step.jump;
                forward += std::max(takes + step.jump, 0ns);
                inputPending = inputPending || step.input;
            },
            [this] { return clock; }};
    }
};

}  // namespace

TEST(DeadlineWait, EachWayAWaitEndsGivesTheRuleItsRowNames)
{
    struct Row {
        const char* what;
        int timeoutMs;
        bool inputAtStart;
        std::vector<WaitStep> steps;
        bool event;              // returns an event (else nothing)
        std::vector<int> waits;  // what each wait was asked, in milliseconds
        nanoseconds waited;      // the real time the waits took
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"no input: nothing, once the whole timeout has gone by", 50, false, {{}},
            false, {50}, 50ms},
        {"a wait returning early waits again for the rest", 50, false, {{10ms}},
            false, {50, 40, 30, 20, 10}, 50ms},
        {"a fraction of a millisecond short is still waited, as a whole millisecond", 50, false, {{49'600us}, {}},
            false, {50, 1}, 50'600us},
        {"a wait woken by input returns its event at once, before the deadline", 50, false, {{5ms, 0ns, true}},
            true, {50}, 5ms},
        {"a wait woken by input the control tree does not take waits for the rest", 50, false,
            {{5ms}, {}}, false, {50, 45}, 50ms},
        {"input already waiting: returned without a wait", 50, true, {{}},
            true, {}, 0ns},
        {"the clock jumps past the deadline: nothing, and no more waiting", 50, false, {{1ms, 3600s}},
            false, {50}, 1ms},
        {"the clock goes back: the wait it went back in counts for nothing, and the loop still ends",
            50, false, {{20ms, -3600s}, {}}, false, {50, 50}, 70ms},
        {"timeout 0: one look, no wait", 0, false, {{}},
            false, {}, 0ns},
        {"no timeout: waits without a limit until an event", -1, false, {{5ms}, {5ms}, {5ms, 0ns, true}},
            true, {-1, -1, -1}, 15ms},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        World world;
        world.steps = row.steps;
        world.inputPending = row.inputAtStart;
        const std::optional<BackendEvent> event = WaitUntilDeadline(row.timeoutMs, world.Parts());
        EXPECT_EQ(event.has_value(), row.event);
        EXPECT_EQ(world.waits, row.waits);
        EXPECT_EQ(world.waited, row.waited);
        // The first look takes what is queued; each after a wait may read the connection.
        ASSERT_EQ(world.afterWaits.size(), world.waits.size() + 1);
        for (std::size_t i = 0; i < world.afterWaits.size(); ++i)
            EXPECT_EQ(world.afterWaits[i], i > 0) << "look " << i;
    }
}

TEST(DeadlineWait, NeverEarlyNeverEndlessOverAnyWaitsAndClock)
{
    std::mt19937 random(23);
    for (int run = 0; run < 500; ++run) {
        const int timeoutMs = std::uniform_int_distribution<int>(1, 40)(random);
        World world;
        // Waits that return early, on time or late, now and then with the clock jumping either way.
        for (int i = 0; i < 200; ++i) {
            WaitStep step;
            step.takes = nanoseconds(std::uniform_int_distribution<long long>(0, 3'000'000)(random));
            if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
                step.jump = nanoseconds(std::uniform_int_distribution<long long>(-50'000'000, 50'000'000)(random));
            world.steps.push_back(step);
        }
        world.steps.push_back({});  // past them, waits that take what they are asked
        SCOPED_TRACE("run " + std::to_string(run) + ", timeout " + std::to_string(timeoutMs));
        EXPECT_FALSE(WaitUntilDeadline(timeoutMs, world.Parts()).has_value());
        // The clock went forward by the whole timeout, counting none of its steps back.
        EXPECT_GE(world.forward, std::chrono::milliseconds(timeoutMs));
        for (int asked : world.waits)
            EXPECT_TRUE(asked >= 1 && asked <= timeoutMs) << "a wait of " << asked << " ms";
    }
}
