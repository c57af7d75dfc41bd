// The whole run of the program over a table of pictures: what main does.
#pragma once

#include "platform/graphics/Resources.h"

#include <span>

// Installs the pictures, makes the application and its window on the display, runs the message
// loop and returns the program's exit status: 0 at the end of the loop, 1 (with one line on
// standard error) when the program cannot start, such as without a display.
int Pelzuny(std::span<const ResourceEntry> obrazy);
