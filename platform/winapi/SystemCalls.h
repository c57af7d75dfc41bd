// The system's own GetCursorPos, Sleep and MessageBeep (user32 and kernel32), for the Windows program.
#pragma once

#include "platform/graphics/Types.h"

// Plain C++ functions in front of <windows.h>, which only SystemCalls.cpp includes here: WinApi.h
// declares the program's calls with the same names, and windows.h's declarations and macros may
// meet neither it nor the program's code.
namespace SystemCalls {

// The pointer's position in screen coordinates, from the system; false (and *point untouched) when
// the system cannot tell, as when the desktop is not the input desktop.
bool GetCursorPos(TPoint* point);

// The system's Sleep: the calling thread handles no messages meanwhile.
void Sleep(unsigned milliseconds);

// The system's alert sound of the given MessageBeep type; false when it could not be played.
bool MessageBeep(unsigned type);

}  // namespace SystemCalls
