// The Linux program's start and backend.
#include "platform/sdl/EndSignals.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/StandardStreams.h"

// A launcher may start the program with standard streams closed (a desktop file, a "2>&-"); the
// display's connection must not take one of their numbers. Nothing is said if /dev/null cannot be
// had: there is nowhere to say it. SIGTERM and SIGINT end the program by its close step from here on.
void StartPlatform()
{
    OpenClosedStandardStreams();
    CatchEndSignals();
}

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<SdlBackend>(); }
