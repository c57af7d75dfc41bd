// The three Win32 calls the program makes directly, with the effects it relies on.
#pragma once

#include "platform/graphics/Types.h"

// Two implementations, chosen when linking (docs/HACKING.md): on Windows the program's calls are
// the system's own (pelzuny_winapi_system); everywhere else, and in the unit tests on every
// system, they act through the running application's backend (the global Application,
// pelzuny_winapi_backend).
// What follows is the backend's: without an application there is no display, so GetCursorPos
// and MessageBeep fail and Sleep still pauses.

// Stores the pointer's position in screen coordinates in *point. False (and *point untouched)
// when there is no display to ask or point is null.
bool GetCursorPos(TPoint* point);

// Blocks the calling thread (the UI thread: no events are handled meanwhile) for the given time.
void Sleep(unsigned milliseconds);

// Sounds the system's default alert. The program only passes 0 (MB_OK, "the default sound"),
// and every type sounds the same here: the display's bell, which desktops map to their alert
// sound. False when there is no display.
bool MessageBeep(unsigned type);
