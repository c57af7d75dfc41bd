// The backend without a display, for a program built to run without one (the tests make theirs).
#include "platform/null/NullBackend.h"

void StartPlatform() {}

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<NullBackend>(); }
