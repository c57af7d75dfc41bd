// The system's GetCursorPos, Sleep and MessageBeep behind plain C++ functions.
#include "platform/winapi/SystemCalls.h"

#include "platform/win32/WindowsApi.h"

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
