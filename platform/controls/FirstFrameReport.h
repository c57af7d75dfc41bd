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
#ifndef _WIN32
#include <ctime>
#endif

inline bool FirstFrameReportWanted()
{
    const char* report = std::getenv("PELZUNY_REPORT_FIRST_FRAME");
    return report && std::strcmp(report, "1") == 0;
}

inline void WriteFirstFrameReport()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const long long now = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
#ifndef _WIN32
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) == 0)
        std::fprintf(stderr, "first-frame %lld %lld\n", now,
            static_cast<long long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000);
    else
#endif
        std::fprintf(stderr, "first-frame %lld\n", now);
    std::fflush(stderr);
}
