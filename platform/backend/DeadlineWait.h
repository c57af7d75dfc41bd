// DeadlineWait: the one loop of Backend::WaitEvent, waiting for input until a deadline, over a backend's parts.
#pragma once

#include "platform/backend/Backend.h"

#include <chrono>
#include <functional>
#include <optional>

// What the loop stands on, each the backend's own.
struct DeadlineWaitParts {
    // The next event for the control tree without blocking, or nothing. afterWait says that a
    // Wait has returned since the last look: the backend may read its connection then, where
    // before the first wait it may look at what it has queued alone.
    std::function<std::optional<BackendEvent>(bool afterWait)> Poll;
    // Blocks until input may have arrived or the milliseconds (at least 1; -1: no limit) have
    // passed. It may return early for any reason: a signal, input the control tree does not see.
    std::function<void(int milliseconds)> Wait;
    // The backend's clock, from any origin, in steps as fine as it has (SDL's are milliseconds).
    std::function<std::chrono::nanoseconds()> Now;
};

// Backend::WaitEvent's promise, kept over those parts: the event as soon as Poll has one, a look
// after every wakening however early (an event woken for is returned at once, input the control
// tree does not see sends the loop back to wait for the rest), and nothing only once timeoutMs has
// passed on the clock: never before, and never from an endless wait. Each Wait is given the time
// left, rounded up, so that none returns a fraction of a millisecond short of the deadline and the
// loop never spins on waits of 0. Should the clock go back, the wait it went back in counts as no
// time waited, and the loop still ends, later by that one wait at most. A negative timeout waits
// for ever (Wait(-1) between looks); 0 looks once and never waits.
std::optional<BackendEvent> WaitUntilDeadline(int timeoutMs, const DeadlineWaitParts& parts);
