// The heap a test program has in use, followed by the global operator new and delete that
// HeapInUse.cpp puts in place of the standard library's for the whole program.
#pragma once

#include <cstddef>

// Bytes of the heap in use now, as malloc counts them (each block's usable size).
std::size_t HeapInUse();
// The most bytes in use at once since the last ResetHeapPeak (or since the program started).
std::size_t HeapPeak();
// Starts a new peak from the bytes in use now.
void ResetHeapPeak();
// Starts counting the blocks asked for of at least size bytes, from none (0 stops counting).
void CountBlocksOfAtLeast(std::size_t size);
std::size_t BlocksCounted();
