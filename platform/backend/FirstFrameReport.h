// The line start-up measurements read: with PELZUNY_REPORT_FIRST_FRAME=1 in the environment, a
// window that has put its first complete frame on screen writes to stderr, once,
//   first-frame <microseconds since the epoch> [<processor microseconds>]
// The second figure is the processor time the whole process has used so far, in all its threads,
// those already ended included (a thread that decoded pictures at start is gone by then); a system
// without that clock leaves it out. The program's backends and the benchmarks' bare windows share
// it, so that they are measured alike.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#ifndef _WIN32
#include <ctime>
#endif

// Whether the setting asks for the line: exactly "1".
inline bool FirstFrameReportWanted(const char* setting) { return setting && std::strcmp(setting, "1") == 0; }
inline bool FirstFrameReportWanted() { return FirstFrameReportWanted(std::getenv("PELZUNY_REPORT_FIRST_FRAME")); }

// The line for a frame put on screen at sinceEpochUs, with the processor time used by then if known.
inline std::string FirstFrameLine(long long sinceEpochUs, std::optional<long long> processorUs)
{
    char line[64];
    if (processorUs)
        std::snprintf(line, sizeof line, "first-frame %lld %lld\n", sinceEpochUs, *processorUs);
    else
        std::snprintf(line, sizeof line, "first-frame %lld\n", sinceEpochUs);
    return line;
}

inline void WriteFirstFrameReport()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const long long now = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    std::optional<long long> used;
#ifndef _WIN32
    timespec clock{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &clock) == 0)
        used = static_cast<long long>(clock.tv_sec) * 1000000 + clock.tv_nsec / 1000;
#endif
    std::fputs(FirstFrameLine(now, used).c_str(), stderr);
    std::fflush(stderr);
}
