// The browser program's start and backend.
#include "platform/web/WebBackend.h"

// The program's streams are the page's console, always there: nothing to set up before it runs.
void StartPlatform() {}

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<WebBackend>(); }
