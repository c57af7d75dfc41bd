// The table of every picture embedded in the program, for InstallResources.
#pragma once

#include "platform/graphics/Resources.h"

#include <span>

std::span<const ResourceEntry> EmbeddedResources();
