// The system's GetCursorPos, Sleep and MessageBeep behind plain C++ functions.
#include "platform/win32/SystemCalls.h"

// The C++ library's own configuration for mingw may have asked for NOMINMAX already.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace SystemCalls {

bool GetCursorPos(TPoint* point)
{
    POINT position{};
    if (!point || !::GetCursorPos(&position))
        return false;
    *point = {static_cast<int>(position.x), static_cast<int>(position.y)};
    return true;
}

void Sleep(unsigned milliseconds) { ::Sleep(milliseconds); }

bool MessageBeep(unsigned type) { return ::MessageBeep(type) != FALSE; }

}  // namespace SystemCalls
