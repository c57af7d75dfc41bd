// The Windows program's start and backend.
#include "platform/win32/Win32Backend.h"

// Windows gives the program's files and windows handles of their own, never the place of a
// missing standard stream: nothing to set up before the program runs.
void StartPlatform() {}

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<Win32Backend>(); }
