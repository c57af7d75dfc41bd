// Listens for every mouse button press on the display (XInput 2 raw events, which any client may
// hear beside the window that gets the press): prints "ready" once listening, then one line
// "press <button> <server time in ms>" for each press, until the given seconds are over. The
// server's time is the one the program's double-click rule reads, so a driver that sends presses
// can tell which of them paired, however late its own commands ran. Uses $DISPLAY.
#include "tests/e2e/DisplayWatch.h"

#include <X11/extensions/XInput2.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    int opcode = 0;
    return WatchDisplay(
        argc > 1 ? std::atoi(argv[1]) : 60,
        [&](Display* display) {
            // From XInput 2.1 on, raw events reach every listener even while another client
            // holds the pointer.
            int event = 0, error = 0, major = 2, minor = 2;
            if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)
                || XIQueryVersion(display, &major, &minor) != Success || major * 10 + minor < 21) {
                std::fprintf(stderr, "the display has no XInput 2.1\n");
                return false;
            }
            unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
            XISetMask(bits, XI_RawButtonPress);
            XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
            XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
            return true;
        },
        [&](Display* display, XEvent& event) {
            XGenericEventCookie& cookie = event.xcookie;
            if (cookie.type != GenericEvent || cookie.extension != opcode || !XGetEventData(display, &cookie))
                return;
            if (cookie.evtype == XI_RawButtonPress) {
                const auto& raw = *static_cast<XIRawEvent*>(cookie.data);
                std::printf("press %d %lu\n", raw.detail, static_cast<unsigned long>(raw.time));
                std::fflush(stdout);
            }
            XFreeEventData(display, &cookie);
        });
}
