// Preloaded into the program by measure_drag.sh: times every call that moves a window
// (SDL_SetWindowPosition, and XMoveWindow whoever calls it) and writes a line per function at
// exit to the file named by MOVE_CALL_TIME_OUT. A call that waits for the window manager shows
// here as wall time the drag step spends blocked.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { SetWindowPosition, MoveWindow, Functions };
static const char* const Names[Functions] = {"SDL_SetWindowPosition", "XMoveWindow"};
static long Calls[Functions];
static double TotalMs[Functions], LongestMs[Functions];

static double NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void Count(int function, double started)
{
    const double ms = NowMs() - started;
    ++Calls[function];
    TotalMs[function] += ms;
    if (ms > LongestMs[function])
        LongestMs[function] = ms;
}

void SDL_SetWindowPosition(void* window, int x, int y)
{
    static void (*real)(void*, int, int);
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_SetWindowPosition");
    const double started = NowMs();
    real(window, x, y);
    Count(SetWindowPosition, started);
}

int XMoveWindow(void* display, unsigned long window, int x, int y)
{
    static int (*real)(void*, unsigned long, int, int);
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "XMoveWindow");
    const double started = NowMs();
    const int result = real(display, window, x, y);
    Count(MoveWindow, started);
    return result;
}

__attribute__((destructor)) static void Report(void)
{
    const char* path = getenv("MOVE_CALL_TIME_OUT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out)
        return;
    for (int f = 0; f < Functions; ++f)
        if (Calls[f])
            fprintf(out, "%-22s %6ld calls, mean %.3f ms, longest %.3f ms, %.0f ms in all\n", Names[f], Calls[f],
                TotalMs[f] / (double)Calls[f], LongestMs[f], TotalMs[f]);
    fclose(out);
}
