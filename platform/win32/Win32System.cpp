// GetCursorPos, Sleep and MessageBeep of the Windows program: the system's own calls.
#include "platform/win32/SystemCalls.h"
#include "platform/win32/Win32.h"

bool GetCursorPos(TPoint* point) { return SystemCalls::GetCursorPos(point); }

void Sleep(unsigned milliseconds) { SystemCalls::Sleep(milliseconds); }

bool MessageBeep(unsigned type) { return SystemCalls::MessageBeep(type); }
