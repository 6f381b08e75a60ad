// The timed sharing client in a process of its own, for the tests of the server's waits.
#include "support/NetSharingFixture.h"

#include "NetLog.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <sstream>

extern char** environ;

std::string madeKey() {
    char key[CARDVANE_NET_KEY_LENGTH + 1];
    return gen_net_MakeKey(key, sizeof key) == 0 ? key : "";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void captureLog() {
    testing::internal::CaptureStderr();
    netLogTakeStream();
}

std::string capturedLog() {
    std::string text = testing::internal::GetCapturedStderr();
    netLogTakeStream();
    return text;
}

int connectFrom(int port, uint32_t host, uint32_t from, bool nonBlocking) {
    int fd = socket(AF_INET, SOCK_STREAM | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0) return -1;
    if (from) {
        // The port is taken when connecting, where a port is free unless a connection to the
        // same server uses it: a bind that picks one itself must find a port no socket of that
        // address holds, and the closed connections of a crowd (a minute in TIME_WAIT) held most
        // of 127.0.0.1's, so that each bind took milliseconds and a flood lost its rate.
        const int late = 1;
        (void)setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        source.sin_addr.s_addr = htonl(from);
        (void)!bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(host);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        !(nonBlocking && errno == EINPROGRESS)) {
        close(fd);
        return -1;
    }
    return fd;
}

std::vector<ClientStep> runTimedClient(int port, const std::vector<std::string>& steps,
                                       const std::vector<std::string>& changes) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& change : changes)
            replaced |=
                entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), changes.begin(), changes.end());
    std::vector<char*> envp, argv;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string portText = std::to_string(port);
    std::vector<std::string> arguments{CARDVANE_NET_STEPS, portText};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child;
    int spawned =
        posix_spawn(&child, CARDVANE_NET_STEPS, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    auto started = Clock::now();
    while (spawned == 0) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) < 0) break;
        if (msSince(started) > 8000) {
            kill(child, SIGKILL);
            break;
        }
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        char buffer[256];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    if (spawned == 0) waitpid(child, nullptr, 0);
    std::vector<ClientStep> result;
    std::istringstream lines(text);
    ClientStep s;
    while (lines >> s.step >> s.result >> s.workFlag >> s.netErr >> s.ms) result.push_back(s);
    return result;
}
