/*
 * Counts live heap bytes by replacing the global allocation operators, which all pass through one
 * allocate and one release function. A HeapPeak object only switches the counting on and off; the
 * totals are plain globals, which is why two of them cannot overlap.
 */
#include "bench/HeapPeak.h"

#include <malloc.h>  // malloc_usable_size: the size of a block being freed

#include <cstdlib>
#include <new>

namespace {

bool gTracking = false;
long long gHeld = 0;  // may go below zero: blocks made before tracking are freed during it
long long gPeak = 0;

void* allocate(std::size_t size) noexcept {
    // malloc(0) may return null, which would look like a failure and throw, so an empty request
    // asks for one byte.
    void* p = std::malloc(size ? size : 1);
    if (p && gTracking) {
        gHeld += static_cast<long long>(malloc_usable_size(p));
        if (gHeld > gPeak) gPeak = gHeld;
    }
    return p;
}

void release(void* p) noexcept {
    // The size has to be read before the block is freed.
    if (p && gTracking) gHeld -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace bench {

HeapPeak::HeapPeak() {
    gHeld = 0;
    gPeak = 0;
    gTracking = true;
}

HeapPeak::~HeapPeak() { gTracking = false; }

std::size_t HeapPeak::peakBytes() const { return static_cast<std::size_t>(gPeak); }

}  // namespace bench
