// One run of a program as a process of its own, measured from outside: its wall time and its
// peak resident memory (from wait4).
#pragma once

#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct Figure {
    double seconds = 0;
    double peakMiB = 0;
    double markSeconds = -1; // until the program's first line of output; -1 without one
    bool ok = false;
};

// One run of a program: its wall time and peak resident memory; and, for a program that writes
// a line on its standard output at a moment that matters (the start-up figure at its first
// paint), the time until that line.
inline Figure runProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return {};
    }
    Figure f;
    char byte = 0;
    if (read(output[0], &byte, 1) == 1)
        f.markSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char rest[256];
    while (read(output[0], rest, sizeof rest) > 0) {
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.peakMiB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}
