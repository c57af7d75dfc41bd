// The one include of <windows.h>, configured alike for every source that calls the system.
#pragma once

// Wide functions and resource names throughout (UNICODE); the system's core headers alone
// (WIN32_LEAN_AND_MEAN); no min and max macros, which would stand in for std::min and std::max
// (NOMINMAX); handles of distinct types (STRICT). The C++ library's configuration for mingw may
// have asked for some of them already.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef STRICT
#define STRICT
#endif
#include <windows.h>
#include <windowsx.h>
