// The heap a test program holds, now and at most since a point, for the tests that hold a figure
// flat. In the sanitizer build its allocator stands in for the system's, whose figures then stay
// at zero whatever the program holds, and the resident memory is mostly the runtime's own
// (shadow memory, red zones, freed blocks it keeps back): the runtime counts the heap there.
#pragma once

#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#include <atomic>

// The sanitizer runtime's allocator interface (GCC 12 ships no header of it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, std::size_t),
                                              void (*free)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
std::size_t __sanitizer_get_current_allocated_bytes();
}
#endif

namespace vrt::testsupport {

// The heap in use, bytes: the system allocator's arena and mapped blocks, or what the sanitizer's
// allocator handed out and has not had back (what it keeps back to find uses after free is not
// counted).
inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

#if defined(__SANITIZE_ADDRESS__)
inline std::atomic<long long> heapHeld{0}, heapMost{0};

inline void heapAllocated(const volatile void*, std::size_t size) {
    const long long held =
        heapHeld.fetch_add((long long)size, std::memory_order_relaxed) + (long long)size;
    long long most = heapMost.load(std::memory_order_relaxed);
    while (held > most && !heapMost.compare_exchange_weak(most, held, std::memory_order_relaxed)) {
    }
}

inline void heapFreed(const volatile void* p) {
    // Called before the block is let go, while its size is known.
    heapHeld.fetch_sub((long long)__sanitizer_get_allocated_size(p), std::memory_order_relaxed);
}

// Counts the heap's peak from here on, starting from what is held now (sanitizer build only);
// false when the runtime did not take the hooks.
inline bool countHeapPeak() {
    heapHeld = heapMost = (long long)heapInUse();
    return __sanitizer_install_malloc_and_free_hooks(heapAllocated, heapFreed) != 0;
}

// The most heap held since countHeapPeak, MiB.
inline double heapPeakMiB() {
    return double(heapMost.load()) / (1024.0 * 1024.0);
}
#endif

} // namespace vrt::testsupport
