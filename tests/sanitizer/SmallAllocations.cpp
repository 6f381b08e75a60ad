// Preloaded before a test program in the sanitizer build: makes SMALL_ALLOCATIONS allocations of
// 8 bytes before the program starts, and keeps them, so that every later small allocation of the
// main thread lies that many places further on.
#include <cstdlib>

namespace {

void* kept[4096];

__attribute__((constructor)) void allocateSmallBlocks() {
    const char* count = std::getenv("SMALL_ALLOCATIONS");
    const int n = count ? std::atoi(count) : 0;
    for (int i = 0; i < n && i < 4096; ++i) kept[i] = std::malloc(8);
}

} // namespace
