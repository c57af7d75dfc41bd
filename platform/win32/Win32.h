// The three Win32 calls the program makes directly, with the effects it relies on.
#pragma once

#include "platform/graphics/Types.h"

// They act through the running application's backend (the global Application); without one
// there is no display: GetCursorPos and MessageBeep fail and Sleep still pauses.

// Stores the pointer's position in screen coordinates in *point. False (and *point untouched)
// when there is no display to ask or point is null.
bool GetCursorPos(TPoint* point);

// Blocks the calling thread (the UI thread: no events are handled meanwhile) for the given time.
void Sleep(unsigned milliseconds);

// Sounds the system's default alert. The program only passes 0 (MB_OK, "the default sound"),
// and every type sounds the same here: the display's bell, which desktops map to their alert
// sound. False when there is no display.
bool MessageBeep(unsigned type);
