// What every fuzz target of the picture layer shares: a check that stops the run with a message,
// and the program's own pictures as the state a refused input must leave in place.
#pragma once

#include "assets/EmbeddedResources.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
inline void Require(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// The bytes of one of the program's embedded pictures (installing the embedded table).
inline std::span<const std::uint8_t> ProgramPicture(std::string_view name, ResourceKind kind)
{
    InstallResources(EmbeddedResources());
    return FindResource(name, kind);
}
