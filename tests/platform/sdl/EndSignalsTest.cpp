// SIGTERM and SIGINT caught by the program: a signal that came before the wait still wakes it and
// becomes one SDL_QUIT, an ignored SIGINT stays ignored, and signals a launcher blocked are let in.
#include "platform/sdl/EndSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What went wrong in the child, one bit a fault, as its exit status.
enum Fault {
    NotWoken = 1,       // the wake-up descriptor is not readable after a signal
    NoQuit = 2,         // no SDL_QUIT, or more than one, for the signals that came
    StillWoken = 4,     // the descriptor stays readable, or SDL_QUIT comes again, once taken
    IgnoredTaken = 8,   // SIGINT ignored at the start is caught afterwards
    StillBlocked = 16,  // a caught signal is still blocked
    NoEvents = 32,      // SDL's event queue could not start (not the code under test)
};

bool Readable(int descriptor)
{
    pollfd wake{descriptor, POLLIN, 0};
    return poll(&wake, 1, 0) == 1 && (wake.revents & POLLIN) != 0;
}

int QuitsQueued()
{
    SDL_Event events[4];
    return SDL_PeepEvents(events, 4, SDL_GETEVENT, SDL_QUIT, SDL_QUIT);
}

// In a child process, started with SIGINT ignored or not and with both signals blocked: the
// signals caught, then raised (the signal comes before any wait); returns the child's faults.
int FaultsAfter(bool sigintIgnored, int raised)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGINT, sigintIgnored ? SIG_IGN : SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigaddset(&blocked, SIGINT);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        CatchEndSignals();
        int faults = 0;
        sigset_t now;
        sigprocmask(SIG_BLOCK, nullptr, &now);
        faults |= sigismember(&now, SIGTERM) || (!sigintIgnored && sigismember(&now, SIGINT)) ? StillBlocked : 0;
        struct sigaction action {};
        sigaction(SIGINT, nullptr, &action);
        faults |= sigintIgnored && action.sa_handler != SIG_IGN ? IgnoredTaken : 0;
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            _exit(NoEvents);
        // Twice: two signals before the wait make one close request.
        raise(raised);
        raise(raised);
        faults |= Readable(EndSignalWakeDescriptor()) ? 0 : NotWoken;
        PostEndSignal(true);
        faults |= QuitsQueued() == 1 ? 0 : NoQuit;
        PostEndSignal(false);
        faults |= Readable(EndSignalWakeDescriptor()) || QuitsQueued() != 0 ? StillWoken : 0;
        _exit(faults);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child the signal ended has no faults to tell: the signal was not caught at all.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST(EndSignals, ASignalBeforeTheWaitWakesItAndBecomesOneQuit)
{
    EXPECT_EQ(FaultsAfter(false, SIGTERM), 0);
    EXPECT_EQ(FaultsAfter(false, SIGINT), 0);
    EXPECT_EQ(FaultsAfter(true, SIGTERM), 0);
}

TEST(EndSignals, SigintIgnoredAtTheStartStaysIgnored)
{
    // The child raises SIGINT, which must go unnoticed: no wake-up, no SDL_QUIT.
    EXPECT_EQ(FaultsAfter(true, SIGINT), NotWoken | NoQuit);
}

}  // namespace
