// The browser program's backend.
#include "platform/web/WebBackend.h"

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<WebBackend>(); }
