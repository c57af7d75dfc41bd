// Listens for the display's bell (XKB bell notifications): prints "ready" once listening, then
// one line "bell" for every ring, until the given seconds are over. Uses $DISPLAY.
#include "tests/e2e/DisplayWatch.h"

#include <X11/XKBlib.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    int xkbEvent = 0;
    return WatchDisplay(
        argc > 1 ? std::atoi(argv[1]) : 60,
        [&](Display* display) {
            int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
            if (!XkbQueryExtension(display, &opcode, &xkbEvent, &error, &major, &minor)) {
                std::fprintf(stderr, "the display has no XKB\n");
                return false;
            }
            XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
            return true;
        },
        [&](Display*, XEvent& event) {
            if (event.type == xkbEvent && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify) {
                std::puts("bell");
                std::fflush(stdout);
            }
        });
}
