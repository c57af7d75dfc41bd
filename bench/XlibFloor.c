/* The X library's floor for the click measurement (measure_click_floor.sh): a 719 x 539 window that
   selects the pointer's moves and buttons with plain Xlib, reads each event and does nothing with
   it. What a click costs here is the least any X11 program pays for it. Ends on SIGTERM.

   With PELZUNY_REPORT_FIRST_FRAME=1 it writes the first-frame line (microseconds since the epoch,
   processor microseconds of the process) to stderr at its first expose, as the program does at its
   first frame (platform/backend/FirstFrameReport.h). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "bench_xfloor: cannot open the display\n");
        return 1;
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 719, 539, 0, 0, 0x203040);
    XStoreName(display, window, "Pelzuny Xlib floor");
    /* Found by its process, as the measurement finds every contender. */
    const long pid = (long)getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
        (const unsigned char*)&pid, 1);
    XSelectInput(display, window,
        ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask);
    XMapWindow(display, window);
    const char* report = getenv("PELZUNY_REPORT_FIRST_FRAME");
    int reported = !(report && strcmp(report, "1") == 0);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && !reported) {
            struct timeval now;
            gettimeofday(&now, NULL);
            struct timespec used;
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
            fprintf(stderr, "first-frame %lld %lld\n", (long long)now.tv_sec * 1000000 + now.tv_usec,
                (long long)used.tv_sec * 1000000 + used.tv_nsec / 1000);
            fflush(stderr);
            reported = 1;
        }
    }
}
