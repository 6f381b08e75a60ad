// Runs a check in a child process whose address space may grow only by a given amount, so that
// a call whose memory grows far beyond its input fails its test instead of swapping the machine.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace leafcast {

// The process's address space now, in bytes.
inline long long addressSpaceInUse() {
    long long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * ::sysconf(_SC_PAGESIZE);
}

// Lets the address space grow by `megabytes` from here on. Threads (Qt scales large images on
// several) each reserve a heap of 64 MB of address space: with two heaps in all the limit
// measures memory used rather than heaps reserved, and a thread can still start under it.
inline void limitAddressSpaceGrowth(long long megabytes) {
    ::mallopt(M_ARENA_MAX, 2);
    const rlim_t limit = rlim_t(addressSpaceInUse() + (megabytes << 20));
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

} // namespace leafcast

// An address space limit does not go with the sanitizers' shadow memory: there the bound is
// not checked.
#if defined(__SANITIZE_ADDRESS__)
#define LEAF_MEMORY_BOUND_CHECKED 0
#else
#define LEAF_MEMORY_BOUND_CHECKED 1
#endif

// The callable (the last argument, giving true when its results are right) must end within
// `seconds` and grow the address space by no more than `megabytes`; running out of memory ends the
// child. The child is a fresh run of the test program: one merely forked from a process whose
// image threads hold locks can wait for ever.
#define LEAF_FITS_WITHIN(megabytes, seconds, ...)                                                  \
    do {                                                                                           \
        if (!LEAF_MEMORY_BOUND_CHECKED) GTEST_SKIP() << "no address space limit here";             \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                            \
        EXPECT_EXIT(                                                                               \
            {                                                                                      \
                ::alarm(seconds);                                                                  \
                ::leafcast::limitAddressSpaceGrowth(megabytes);                                    \
                std::_Exit((__VA_ARGS__)() ? 0 : 1);                                               \
            },                                                                                     \
            ::testing::ExitedWithCode(0), "");                                                     \
    } while (false)
