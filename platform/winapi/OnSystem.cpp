// GetCursorPos, Sleep and MessageBeep of the Windows program: the system's own calls.
#include "platform/winapi/SystemCalls.h"
#include "platform/winapi/WinApi.h"

bool GetCursorPos(TPoint* point) { return SystemCalls::GetCursorPos(point); }

void Sleep(unsigned milliseconds) { SystemCalls::Sleep(milliseconds); }

bool MessageBeep(unsigned type) { return SystemCalls::MessageBeep(type); }
