// Sharing the reader over TCP on 127.0.0.1: a raw peer that frames its own messages, the server
// started over the simulated reader, and the timed client in a process of its own.
#pragma once

#include "support/CardFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// A key the library made for this run of the tests; the servers and clients they start take it.
std::string madeKey();
inline const std::string sharingKey = madeKey();

// The lines of a log, without their line breaks.
std::vector<std::string> linesOf(const std::string& text);

// The log's lines caught as gtest catches the standard error stream; the log is told to take the
// stream put on descriptor 2 and, once caught, the one put back, as it writes only to the one it
// took (when the library was loaded).
void captureLog();
std::string capturedLog();

// A raw connection that frames messages itself.
// `head` then `tail`, sized once: GCC 12 at -O3 takes a vector's insert of a range after a
// braced start for a write past its bounds (-Warray-bounds).
inline Bytes joined(const uint8_t* head, std::size_t headSize, const void* tail,
                    std::size_t tailSize) {
    Bytes out(headSize + tailSize);
    std::memcpy(out.data(), head, headSize);
    if (tailSize > 0) std::memcpy(out.data() + headSize, tail, tailSize);
    return out;
}

// A TCP connection to host (host order) at port, from the loopback address from when it is not 0;
// a non-blocking one may still be on its way. -1 when it failed.
int connectFrom(int port, uint32_t host, uint32_t from, bool nonBlocking = false);

class Peer {
public:
    // from, when given, is the loopback address the connection comes from.
    explicit Peer(int port, uint32_t host = INADDR_LOOPBACK, uint32_t from = 0)
        : fd_(connectFrom(port, host, from)), connected_(fd_ >= 0) {}
    ~Peer() { close(fd_); }
    bool connected() const { return connected_; }

    static Bytes framed(const Bytes& message) {
        const uint8_t length[] = {static_cast<uint8_t>(message.size() >> 8),
                                  static_cast<uint8_t>(message.size())};
        return joined(length, sizeof length, message.data(), message.size());
    }
    void sendRaw(const Bytes& bytes) {
        (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void send(const Bytes& message) { sendRaw(framed(message)); }

    // The next answer, or nothing when the connection closed or 2 s passed.
    std::optional<Bytes> answer() {
        Bytes prefix = take(2);
        if (prefix.size() < 2) return std::nullopt;
        Bytes message = take(static_cast<size_t>(prefix[0] << 8 | prefix[1]));
        return message;
    }

    // The next answer when one begins within ms, else nothing (the connection left open).
    std::optional<Bytes> answerWithin(int ms) {
        if (!readableWithin(ms)) return std::nullopt;
        return answer();
    }

    // Whether something (an answer or the close) arrives within ms; nothing is taken.
    bool readableWithin(int ms) {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }

    // Whether the server closes the connection within ms, without a message before.
    bool closedWithin(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        uint8_t byte;
        return recv(fd_, &byte, 1, 0) <= 0;
    }

    std::optional<Bytes> greet(const std::string& words = sharingKey) {
        Bytes message{2};
        message.insert(message.end(), words.begin(), words.end());
        send(message);
        return answer();
    }

private:
    Bytes take(size_t count) {
        Bytes out;
        while (out.size() < count) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            uint8_t buffer[1024];
            ssize_t n = recv(fd_, buffer, std::min(count - out.size(), sizeof buffer), 0);
            if (n <= 0) break;
            out.insert(out.end(), buffer, buffer + n);
        }
        return out;
    }

    int fd_ = -1;
    bool connected_ = false;
};

// 127.0.0.last, for connections from addresses of their own.
inline uint32_t loopback(int last) {
    return 0x7F000000u | static_cast<uint32_t>(last);
}

inline Bytes readRequest(const std::string& card, uint8_t length, uint16_t address = 0x10) {
    const uint8_t head[] = {
        1, 33, 1, 0, 2, 0, 0, 0, length, 2, uint8_t(address >> 8), uint8_t(address)};
    return joined(head, sizeof head, card.data(), card.size());
}

inline Bytes bytesOf(uint8_t code, const std::string& text = "") {
    return joined(&code, 1, text.data(), text.size());
}

class NetSharing : public CardFamilies {
protected:
    void SetUp() override {
        CardFamilies::SetUp();
        setenv("CARDVANE_NET_SECRET", sharingKey.c_str(), 1);
        setenv("CARDVANE_NET_TIMEOUT_MS", "1000", 1);
        unsetenv("CARDVANE_NET_IDLE_MS");
        unsetenv("CARDVANE_NET_HOLD_MS");
        unsetenv("CARDVANE_NET_ADDRESS");
        current(at24c02);
        at24c02.memory = counting(256);
        ASSERT_EQ(gen_net_init(0, 8), 0);
        port = gen_net_Port();
        ASSERT_GT(port, 0);
        ASSERT_EQ(gen_net_Thread(3), 0);
    }

    void TearDown() override {
        EXPECT_EQ(gen_net_Close(), 0);
        unsetenv("CARDVANE_NET_SECRET");
        unsetenv("CARDVANE_NET_TIMEOUT_MS");
        unsetenv("CARDVANE_NET_IDLE_MS");
        unsetenv("CARDVANE_NET_HOLD_MS");
        CardFamilies::TearDown();
    }

    // Starts the server again, so that it takes the settings of the environment now.
    void restart(int backlog = 8, int threads = 3) {
        ASSERT_EQ(gen_net_Close(), 0);
        ASSERT_EQ(gen_net_init(0, backlog), 0);
        port = gen_net_Port();
        ASSERT_EQ(gen_net_Thread(threads), 0);
    }

    int port = 0;
};

using Clock = std::chrono::steady_clock;

inline long msSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// One step of the timed client: its name, result, g_WorkFlag, g_NetErr and milliseconds.
struct ClientStep {
    std::string step;
    int result = -1;
    unsigned workFlag = 0, netErr = 0;
    long ms = 0;
};

// Runs the timed client in its own process with the given steps and the environment changed by
// the NAME=value entries of changes; killed after eight seconds.
std::vector<ClientStep> runTimedClient(int port, const std::vector<std::string>& steps,
                                       const std::vector<std::string>& changes = {});
