// Tells whether some client holds the pointer grabbed: exits 0 if so, 1 if not, 2 without a
// display. A drag's capture is such a grab; a check waits for it to end before it moves on.
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const int status = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync, GrabModeAsync, None,
        None, CurrentTime);
    if (status == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    return status == AlreadyGrabbed ? 0 : 1;
}
