// The loop the display watchers share: open $DISPLAY, let the watcher select its events, say
// "ready" once they are selected, then hand every event to the watcher until the seconds are over.
#pragma once

#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>

// select(display) returns false (having said why on stderr) when the display lacks what the
// watcher needs; the result is the watcher's exit status.
template <typename Select, typename Handle>
int WatchDisplay(int seconds, Select select, Handle handle)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    if (!select(display)) {
        XCloseDisplay(display);
        return 2;
    }
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            handle(display, event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(left.count()));
    }
    XCloseDisplay(display);
    return 0;
}
