// The Linux program's backend.
#include "platform/sdl/SdlBackend.h"

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<SdlBackend>(); }
