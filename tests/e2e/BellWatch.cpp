// Listens for the display's bell (XKB bell notifications): prints "ready" once listening, then
// exits 0 when the bell rings, 1 when it does not within the given seconds. Uses $DISPLAY.
#include <X11/XKBlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

// Subscribes to bell events, announces that it is ready, then alternates between draining the
// event queue and sleeping on the connection until a bell or the deadline. Setup failures exit
// with 2, apart from the 1 that means silence.
int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int opcode = 0, xkbEvent = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &xkbEvent, &error, &major, &minor)) {
        std::fprintf(stderr, "the display has no XKB\n");
        XCloseDisplay(display);
        return 2;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // Waits until the server has handled the selection, so a bell rung right after "ready" is not
    // missed.
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool rang = false;
    while (!rang) {
        // Events already read into Xlib's queue don't wake poll, so the queue is emptied before
        // each sleep.
        while (!rang && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            rang = event.type == xkbEvent && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (rang || left.count() <= 0)
            break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // The result isn't needed: after data, a timeout or a signal, the loop checks the queue
        // and the time left again.
        poll(&connection, 1, int(left.count()));
    }
    XCloseDisplay(display);
    std::puts(rang ? "bell" : "no bell");
    return rang ? 0 : 1;
}
