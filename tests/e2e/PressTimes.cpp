// Listens for every mouse button press on the display (XInput 2 raw events, which any client may
// hear beside the window that gets the press): prints "ready" once listening, then one line
// "press <button> <server time in ms>" for each press, until the given seconds are over. The
// server's time is the one the program's double-click rule reads, so a driver that sends presses
// can tell which of them paired, however late its own commands ran. Uses $DISPLAY.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    // From XInput 2.1 on, raw events reach every listener even while another client grabs the pointer.
    int opcode = 0, event = 0, error = 0, major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success || major * 10 + minor < 21) {
        std::fprintf(stderr, "the display has no XInput 2.1\n");
        XCloseDisplay(display);
        return 2;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        while (XPending(display)) {
            XEvent next;
            XNextEvent(display, &next);
            XGenericEventCookie& cookie = next.xcookie;
            if (cookie.type == GenericEvent && cookie.extension == opcode && XGetEventData(display, &cookie)) {
                if (cookie.evtype == XI_RawButtonPress) {
                    const auto& raw = *static_cast<XIRawEvent*>(cookie.data);
                    std::printf("press %d %lu\n", raw.detail, static_cast<unsigned long>(raw.time));
                    std::fflush(stdout);
                }
                XFreeEventData(display, &cookie);
            }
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
