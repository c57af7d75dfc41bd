// EndSignals: the signal handler, its flag and the pipe that wakes the event wait.
#include "platform/sdl/EndSignals.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The flag is what counts; the pipe only wakes the wait. The handler sets the flag before it
// writes, so whoever reads a byte finds the flag set, or already taken, never still to come.
std::atomic<bool> g_signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler's flag needs no lock");
int g_wake[2] = {-1, -1};

void OnEndSignal(int /*signal*/)
{
    const int saved = errno;
    g_signalled.store(true);
    const char byte = 0;
    // A full pipe wakes the wait already: nothing is lost when the write fails.
    [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
    errno = saved;
}

// Catches the signal unless the program was started with it ignored; says whether it did.
bool Catch(int signal)
{
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return false;
    action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    // Other blocking calls (Xlib's reads, the pause's sleep) carry on; the wait's poll is never
    // restarted, and the pipe wakes it whenever the signal came.
    action.sa_flags = SA_RESTART;
    return sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

void CatchEndSignals()
{
    if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0)
        g_wake[0] = g_wake[1] = -1;
    // A launcher may start the program with the signals blocked; every thread started later
    // inherits the main thread's mask, so none keeps them out for good.
    sigset_t caught;
    sigemptyset(&caught);
    for (const int signal : {SIGTERM, SIGINT}) {
        if (Catch(signal))
            sigaddset(&caught, signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &caught, nullptr);
}

int EndSignalWakeDescriptor() { return g_wake[0]; }

void PostEndSignal(bool woken)
{
    char bytes[64];
    while (woken && read(g_wake[0], bytes, sizeof bytes) > 0) {}
    // Called for every event looked for: a plain read first, the exchange only once one came.
    if (!g_signalled.load(std::memory_order_relaxed) || !g_signalled.exchange(false))
        return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    quit.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&quit);
}
