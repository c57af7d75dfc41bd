// The Windows program's backend.
#include "platform/win32/Win32Backend.h"

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<Win32Backend>(); }
