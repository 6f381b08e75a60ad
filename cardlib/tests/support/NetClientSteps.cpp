// A sharing client in a process of its own that runs the steps given on its command line against
// 127.0.0.1 at the port given, printing each outcome and how long it took, so tests can time what
// the server makes a client wait for. Steps: connect, read (16 bytes at 0x10), close, wait:<ms>.
#include "cardvane.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int port = std::atoi(argv[1]);
    for (int i = 2; i < argc; ++i) {
        auto started = std::chrono::steady_clock::now();
        int result = 0;
        if (std::strcmp(argv[i], "connect") == 0) {
            result = gen_netclient_init("127.0.0.1", port);
        } else if (std::strcmp(argv[i], "read") == 0) {
            const unsigned char address[2] = {0, 16};
            unsigned char reply[16];
            result = gen_netclient_Read(2, nullptr, 0, address, 2, reply, 16);
        } else if (std::strcmp(argv[i], "close") == 0) {
            result = gen_netclient_close();
        } else if (std::strncmp(argv[i], "wait:", 5) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[i] + 5)));
            continue;
        } else {
            return 2;
        }
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
        std::printf("%s %d %u %u %lld\n", argv[i], result, g_WorkFlag, g_NetErr,
                    static_cast<long long>(ms));
        std::fflush(stdout);
    }
    return 0;
}
