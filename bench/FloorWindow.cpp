// The floor for the start-up measurement: the least a program can do to show a window like ours.
// It opens a borderless 719 x 539 window with SDL, presents one frame (the way SdlBackend does,
// copied into the window's own surface) and waits, blocked, until it is asked to close.
//
// Built with PELZUNY_LIMIT_DECODES it is the limit instead: the floor plus the work the program
// cannot avoid before its first frame, which is decoding the eight embedded JPEG pictures with the
// project's own decoder (LimitPictures.h, as the page's limit does). The decoded pictures are kept
// until the window closes, as the program keeps them.
//
// With PELZUNY_REPORT_FIRST_FRAME=1 it writes the first-frame line (FirstFrameReport.h) once the
// frame has reached the X server, as the program does.
#include <SDL.h>

#include "platform/backend/FirstFrameReport.h"

#ifdef PELZUNY_LIMIT_DECODES
#include "bench/LimitPictures.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main()
{
#ifdef PELZUNY_LIMIT_DECODES
    std::array<TJPEGImage, LimitPictures.size()> pictures;
    DecodeLimitPictures(pictures);
#endif
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pelzuny floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 719, 539,
        SDL_WINDOW_BORDERLESS);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 32, 48, 64));
    SDL_UpdateWindowSurface(window);

    if (FirstFrameReportWanted())
        WriteFirstFrameReport();

    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
