// DeadlineWait: the wait-for-input loop every backend's WaitEvent runs.
#include "platform/backend/DeadlineWait.h"

#include <algorithm>

std::optional<BackendEvent> WaitUntilDeadline(int timeoutMs, const DeadlineWaitParts& parts)
{
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    // The time still to wait, less each forward step of the clock since the last reading; a step
    // back takes nothing off, and adds nothing either.
    nanoseconds left = milliseconds(std::max(timeoutMs, 0));
    nanoseconds last = timeoutMs > 0 ? parts.Now() : nanoseconds{};
    for (bool afterWait = false;; afterWait = true) {
        if (auto event = parts.Poll(afterWait))
            return event;
        if (timeoutMs < 0) {
            parts.Wait(-1);
            continue;
        }
        if (left > nanoseconds{}) {
            const nanoseconds now = parts.Now();
            left -= std::max(now - last, nanoseconds{});
            last = now;
        }
        if (left <= nanoseconds{})
            return std::nullopt;
        parts.Wait(int(std::chrono::ceil<milliseconds>(left).count()));
    }
}
