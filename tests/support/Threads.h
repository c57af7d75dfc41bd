// Whether this system starts threads: the WebAssembly build, made without thread support, does not.
#pragma once

#include <system_error>
#include <thread>

// True when a std::thread can be started here. Where it cannot, making one throws, and the code
// that would have started one does without it; a test of what that thread does has nothing to run.
inline bool CanStartThreads()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
