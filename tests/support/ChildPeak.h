// A program run as a child process of the test and measured as the system counts it: its peak
// resident memory, for tests that hold a figure flat.
#pragma once

#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// The peak resident memory (MiB) of `args` (the program first) run with the test's environment
// and `env` ("NAME=value", each replacing the test's own); negative when it did not end well.
// In the sanitizer build the child runs without the runtime's quarantine: the runtime keeps
// what is freed (up to 256 MB) from being used again, to catch uses after free, and a peak then
// counts what the program let go as well as what it held. Without it the peak is what the
// program held again, with the runtime's shadow memory and red zones on top.
inline double childPeakMiB(std::vector<std::string> args, std::vector<std::string> env) {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") +
                  (options && *options ? std::string(options) + ":" : std::string()) +
                  "quarantine_size_mb=0");
#endif
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& mine : env)
            replaced = replaced || std::strncmp(*e, mine.c_str(), mine.find('=') + 1) == 0;
        if (!replaced) environment.emplace_back(*e);
    }
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}
