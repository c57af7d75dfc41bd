// The backend without a display, for a program built to run without one (the tests make theirs).
#include "platform/null/NullBackend.h"

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<NullBackend>(); }
