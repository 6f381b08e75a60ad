// Running a step under a file size limit: the kernel then cuts a write short past the limit, the
// way a disk that fills does, with a real short count and errno (EFBIG).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

// Runs `step` with files limited to `bytes`, the signal that a write past it raises ignored;
// the limit and the signal are restored after it.
template <typename Step> auto underFileSizeLimit(rlim_t bytes, Step step) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    auto result = step();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    return result;
}

} // namespace testsupport
