// A host of the card library in a process of its own that closes its standard error stream when
// told, as daemons do, so that what the library opens or accepts afterwards can take descriptor 2.
// It runs the commands it reads, one a line, and answers each in one line on its standard output:
//   server          starts the sharing server with two connection threads: "port N"
//   close-stderr    closes descriptor 2: "closed"
//   serial          opens the reader's serial line COM1 (CARDVANE_COM1): "serial R"
//   serial-close    closes it: "serial closed"
//   fd2             what descriptor 2 holds now: "fd2 none", "socket", "terminal" or "other"
//   log             starts the server again, which one line refuses: "log R"
//   refused-client  connects with a password in CARDVANE_NET_SECRET, which one line refuses:
//                   "client R"
//   stop            gen_net_Close, and the lines of the log left out: "stopped R left-out N"
#include "NetLog.h"
#include "cardvane.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

const char* descriptor2() {
    struct stat held;
    if (fstat(2, &held) != 0) return "none";
    if (S_ISSOCK(held.st_mode)) return "socket";
    if (isatty(2)) return "terminal";
    return "other";
}

} // namespace

int main() {
    std::string key = std::getenv("CARDVANE_NET_SECRET") ? std::getenv("CARDVANE_NET_SECRET") : "";
    int port = 0;
    for (std::string command; std::getline(std::cin, command);) {
        std::string answer;
        if (command == "server") {
            bool started = gen_net_init(0, 8) == 0 && gen_net_Thread(2) == 0;
            port = started ? gen_net_Port() : 0;
            answer = "port " + std::to_string(port);
        } else if (command == "close-stderr") {
            close(2);
            answer = "closed";
        } else if (command == "serial") {
            gen_SetConnectType(1);
            answer = "serial " + std::to_string(gen_Open(1, 9600));
        } else if (command == "serial-close") {
            gen_Close();
            answer = "serial closed";
        } else if (command == "fd2") {
            answer = std::string("fd2 ") + descriptor2();
        } else if (command == "log") {
            answer = "log " + std::to_string(gen_net_init(0, 8));
        } else if (command == "refused-client") {
            setenv("CARDVANE_NET_SECRET", "SuperSecretPassword123!", 1);
            answer = "client " + std::to_string(gen_netclient_init("127.0.0.1", port));
            setenv("CARDVANE_NET_SECRET", key.c_str(), 1);
        } else if (command == "stop") {
            int result = gen_net_Close();
            answer = "stopped " + std::to_string(result) + " left-out " +
                     std::to_string(netLogLeftOut());
        } else {
            answer = "unknown " + command;
        }
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
    }
    return 0;
}
