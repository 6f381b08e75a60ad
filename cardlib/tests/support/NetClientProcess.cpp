// A program that uses the card library only as a sharing client, so tests can run the client in a
// process of its own: it connects to 127.0.0.1 at the port given and prints each outcome (a second
// argument "reads" runs two plain reads only).
#include "cardvane.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    if (gen_netclient_init("127.0.0.1", std::atoi(argv[1])) != 0) {
        std::printf("connect failed\n");
        return 1;
    }
    gen_netclient_Thread();
    const unsigned char address[2] = {0, 16};
    unsigned char reply[16] = {0};
    // "reads": two reads, each with its result and the server's answer code.
    if (argc == 3 && std::strcmp(argv[2], "reads") == 0) {
        for (int i = 0; i < 2; ++i) {
            int result = gen_netclient_Read(2, nullptr, 0, address, 2, reply, 16);
            std::printf("read %d %u\n", result, g_NetErr);
        }
        std::printf("close %d\n", gen_netclient_close());
        return 0;
    }
    int result = gen_netclient_Read(2, nullptr, 0, address, 2, reply, 16);
    std::printf("greeted %s\nread %d", g_szCurCardName, result);
    for (unsigned char byte : reply) std::printf(" %02X", byte);
    std::printf("\n");
    gen_SetCurCardName("AT24C01A");
    result = gen_netclient_Read(2, nullptr, 0, address, 2, reply, 16);
    std::printf("other card %d %u %s\n", result, g_NetErr, g_szCurCardName);
    const unsigned char data[3] = {7, 8, 9};
    result = gen_netclient_Write(3, nullptr, 0, address, 2, data, 3);
    std::printf("write %d\n", result);
    std::printf("close %d\n", gen_netclient_close());
    return 0;
}
