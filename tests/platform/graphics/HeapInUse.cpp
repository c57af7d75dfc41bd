// The replaced global operator new and delete, single and array forms, that follow the heap in
// use. They live in a source of their own so that no caller sees their bodies: inlined into a
// caller, an allocation would show the compiler malloc where the caller's delete expects operator new.
#include "tests/platform/graphics/HeapInUse.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::size_t g_inUse = 0;
std::size_t g_peak = 0;
std::size_t g_countFrom = 0;
std::size_t g_counted = 0;

// The size the C library gave a block: glibc's and Microsoft's C runtime's names for it.
std::size_t BlockSize(void* block)
{
#ifdef _WIN32
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

}  // namespace

std::size_t HeapInUse() { return g_inUse; }

std::size_t HeapPeak() { return g_peak; }

void ResetHeapPeak() { g_peak = g_inUse; }

void CountBlocksOfAtLeast(std::size_t size)
{
    g_countFrom = size;
    g_counted = 0;
}

std::size_t BlocksCounted() { return g_counted; }

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    g_inUse += BlockSize(block);
    g_peak = std::max(g_peak, g_inUse);
    if (g_countFrom > 0 && size >= g_countFrom)
        ++g_counted;
    return block;
}

void operator delete(void* block) noexcept
{
    if (block != nullptr)
        g_inUse -= BlockSize(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

// The array forms come here too: the standard library's own call the single forms, but a
// sanitizer's runtime takes the array forms itself unless the program replaces them as well.
void* operator new[](std::size_t size) { return operator new(size); }

void operator delete[](void* block) noexcept { operator delete(block); }

void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
