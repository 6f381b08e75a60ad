// Sharing the reader over TCP on 127.0.0.1: the server against raw sockets (secret, busy, wrong
// card, no card, split and merged messages, malformed frames) and the client in its own process.
#include "SerialPort.h"
#include "support/NetSharingFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

// Drives a sharing server inside the test process, mostly through raw Peer sockets, and checks
// both the answers and the transfers that reach the simulated card. A connection greets with the
// secret first and then sends framed requests; an answer opens with a status byte, 0 for success.
// The fixture hands over a running server and its port, so a test that closes the server
// initializes it again before it ends. Two tests spawn the client program instead and compare what
// it prints.
extern char** environ;

// Both peers can be greeted side by side; the second hears 18 only when it asks for a read after
// the first was served.
TEST_F(NetSharing, OneClientHoldsTheReaderAndOthersHearBusy) {
    Peer first(port), second(port);
    ASSERT_TRUE(first.connected() && second.connected());
    EXPECT_EQ(first.greet(), bytesOf(17, "AT24C02"));
    EXPECT_EQ(second.greet(), bytesOf(17, "AT24C02"));

    first.send(readRequest("AT24C02", 16));
    Bytes expected{0};
    // A readRequest without a third argument reads from 0x10, so the answer is the status 0 and
    // then bytes 0x10 to 0x1F of the card.
    Bytes data = slice(at24c02.memory, 0x10, 16);
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(first.answer(), expected);
    second.send(readRequest("AT24C02", 16));
    EXPECT_EQ(second.answer(), Bytes{18});

    first.send({0}); // release: the server closes the connection
    // Waiting for the end of the connection makes sure the release has taken effect; a request
    // sent earlier could still hear 18.
    EXPECT_EQ(first.answer(), std::nullopt);
    second.send(readRequest("AT24C02", 16));
    EXPECT_EQ(second.answer(), expected);

    second.send(readRequest("AT24C01A", 16));
    // The card named in the request is compared with the one in the reader, and 19 brings back the
    // name of the card that is there.
    EXPECT_EQ(second.answer(), bytesOf(19, "AT24C02"));
    at24c02.cardByte = 0xFF;
    second.send(readRequest("AT24C02", 16));
    EXPECT_EQ(second.answer(), Bytes{16});
}

// Covers a peer that skips the greeting and one that greets with the wrong words: each hears 20
// once and is then disconnected.
TEST_F(NetSharing, NothingRunsWithoutTheSharedSecret) {
    {
        Peer peer(port);
        peer.send(readRequest("AT24C02", 16));
        EXPECT_EQ(peer.answer(), Bytes{20});
        EXPECT_EQ(peer.answer(), std::nullopt); // closed
    }
    {
        Peer peer(port);
        EXPECT_EQ(peer.greet("shared word"), Bytes{20});
        EXPECT_EQ(peer.answer(), std::nullopt);
    }
    // The refused read must be stopped before the reader, not merely have its result withheld.
    EXPECT_TRUE(at24c02.transfers.empty());
    // A server without a secret does not start.
    unsetenv("CARDVANE_NET_SECRET");
    EXPECT_EQ(gen_net_Close(), 0);
    EXPECT_EQ(gen_net_init(0, 8), 1);
    // The environment belongs to the whole process and outlives this test, so the secret has to be
    // put back.
    setenv("CARDVANE_NET_SECRET", sharingKey.c_str(), 1);
    ASSERT_EQ(gen_net_init(0, 8), 0);
    ASSERT_EQ(gen_net_Thread(1), 0);
}

TEST_F(NetSharing, MessagesAreReadWholeHoweverTheStreamCutsThem) {
    Peer peer(port);
    Bytes greeting = Peer::framed(bytesOf(2, sharingKey));
    Bytes two = Peer::framed(readRequest("AT24C02", 4, 0));
    Bytes second = Peer::framed(readRequest("AT24C02", 2, 8));
    two.insert(two.end(), second.begin(), second.end());
    // One byte at a time with a pause between them, so that even the two-byte length in front of
    // the message arrives split.
    for (uint8_t byte : greeting) {
        peer.sendRaw({byte});
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(peer.answer(), bytesOf(17, "AT24C02"));
    // The server has to keep what follows the first message: the answers come in order, four bytes
    // from address 0 and then two from address 8.
    peer.sendRaw(two); // two requests in one send
    Bytes first{0};
    for (int i = 0; i < 4; ++i) first.push_back(at24c02.memory[static_cast<size_t>(i)]);
    EXPECT_EQ(peer.answer(), first);
    EXPECT_EQ(peer.answer(), (Bytes{0, at24c02.memory[8], at24c02.memory[9]}));
}

TEST_F(NetSharing, MalformedRequestsAreAnsweredWithErrorCodes) {
    Peer peer(port);
    ASSERT_EQ(peer.greet(), bytesOf(17, "AT24C02"));
    struct Case {
        const char* what;
        Bytes message;
        uint8_t code;
    };
    Bytes longName = readRequest(std::string(50, 'A'), 1);
    // Byte 3 is the command length, byte 4 the address length, bytes 5 and 6 the data length and
    // bytes 7 and 8 the reply length, high byte first. The pair 0x03, 0xE7 thus announces 999
    // bytes, in one case as data inside a message of 12.
    const Case cases[] = {
        {"empty", {}, 21},
        {"short header", {1, 33, 1, 0}, 21},
        {"unknown kind", {1, 40, 1, 0, 0, 0, 0, 0, 1, 2}, 22},
        {"unknown first byte", {7, 33, 1, 0, 0, 0, 0, 0, 1, 2}, 22},
        {"command over 7", {1, 33, 1, 8, 0, 0, 0, 0, 1, 2, 1, 2, 3, 4, 5, 6, 7, 8}, 21},
        {"address over 3", {1, 33, 1, 0, 4, 0, 0, 0, 1, 2, 1, 2, 3, 4}, 21},
        {"address beyond what arrived", {1, 33, 1, 0, 3, 0, 0, 0, 1, 2, 0}, 21},
        {"data beyond what arrived", {1, 34, 1, 0, 0, 0x03, 0xE7, 0, 0, 3, 1, 2}, 21},
        {"reply beyond the answer buffer", {1, 33, 1, 0, 0, 0, 0, 0x03, 0xE7, 2}, 21},
        {"name too long", longName, 21},
    };
    // All cases share one connection, so an error answer must leave it open and in step for the
    // next message.
    for (const Case& c : cases) {
        peer.send(c.message);
        EXPECT_EQ(peer.answer(), Bytes{c.code}) << c.what;
    }
    EXPECT_TRUE(at24c02.transfers.empty());
    // A frame longer than any message ends the connection after its answer.
    peer.sendRaw({0x03, 0xE8, 1, 33});
    // The length 0x03E8 announces 1000 bytes and only two follow; the answer must come on the
    // length alone, without waiting for the rest.
    EXPECT_EQ(peer.answer(), Bytes{21});
    EXPECT_EQ(peer.answer(), std::nullopt);
}

TEST_F(NetSharing, FuzzedFramesNeverReachTheReaderOrStopTheServer) {
    // The fixed seed makes a failure repeat at the same i.
    std::mt19937 random(20261218);
    auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto started = std::chrono::steady_clock::now();
    Peer peer(port);
    ASSERT_EQ(peer.greet(), bytesOf(17, "AT24C02"));
    for (int i = 0; i < 400; ++i) {
        // A well-formed read, then one field made to disagree with the rest.
        Bytes m = readRequest("AT24C02", static_cast<uint8_t>(draw(64)));
        switch (draw(6)) {
        case 0:
            m[3] = static_cast<uint8_t>(8 + draw(248));
            break;
        case 1:
            m[4] = static_cast<uint8_t>(4 + draw(252));
            break;
        case 2:
            // This is the high byte of the data length, so even 1 announces 256 bytes, more than
            // the message holds.
            m[5] = static_cast<uint8_t>(1 + draw(255));
            break;
        case 3:
            // The high byte of the reply length: 4 already asks for 1024 bytes.
            m[7] = static_cast<uint8_t>(4 + draw(252));
            break;
        case 4:
            // Leaves 0 to 11 bytes, which may cut the header itself.
            m.resize(static_cast<size_t>(draw(12)));
            break;
        default:
            m[1] = static_cast<uint8_t>(35 + draw(200));
            break;
        }
        for (int extra = draw(3); extra > 0; --extra) m.push_back(static_cast<uint8_t>(draw(256)));
        // Changes that leave both lengths in range, and extra bytes that complete a cut message,
        // end up here with a command length of 9, over the limit of 7. Messages of four bytes or
        // fewer lack the address length and stay as they are.
        if (m.size() > 4 && m[3] <= 7 && m[4] <= 3) m[3] = 9; // keep it malformed
        peer.send(m);
        auto answer = peer.answer();
        // Stops the test at the first missing answer, since later answers could no longer be
        // matched to their messages.
        ASSERT_TRUE(answer.has_value()) << i << " " << ::testing::PrintToString(m);
        ASSERT_EQ(answer->size(), 1u) << i;
        EXPECT_TRUE((*answer)[0] == 21 || (*answer)[0] == 22) << int((*answer)[0]);
    }
    EXPECT_TRUE(at24c02.transfers.empty());
    // The connection that carried the 400 bad frames must still serve a good one.
    peer.send(readRequest("AT24C02", 1));
    EXPECT_EQ(peer.answer(), (Bytes{0, at24c02.memory[0x10]}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(NetSharing, CloseEndsEveryConnectionAndThreadCountsAreBounded) {
    Peer idle(port);
    ASSERT_EQ(idle.greet(), bytesOf(17, "AT24C02"));
    EXPECT_EQ(gen_net_Thread(1), 1); // already running
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(gen_net_Close(), 0);
    // The greeted but silent client must not hold up the close.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(idle.answer(), std::nullopt);
    EXPECT_FALSE(Peer(port).connected());
    ASSERT_EQ(gen_net_init(0, 8), 0);
    // Refused counts must not use up the one start allowed after initialization: 0 and 101 fail,
    // and 100, the largest count, still succeeds.
    EXPECT_EQ(gen_net_Thread(0), 1);
    EXPECT_EQ(gen_net_Thread(101), 1);
    EXPECT_EQ(gen_net_Thread(100), 0);
}

TEST_F(NetSharing, ServerListensOnlyOnItsConfiguredAddress) {
    const uint32_t otherLoopback = 0x7F000002; // 127.0.0.2
    EXPECT_FALSE(Peer(port, otherLoopback).connected());
    EXPECT_EQ(gen_net_Close(), 0);
    setenv("CARDVANE_NET_ADDRESS", "127.0.0.2", 1);
    ASSERT_EQ(gen_net_init(0, 8), 0);
    // Initialized with port 0, the server may get another port each time, so it is asked for
    // again.
    port = gen_net_Port();
    ASSERT_EQ(gen_net_Thread(1), 0);
    EXPECT_FALSE(Peer(port).connected());
    Peer peer(port, otherLoopback);
    EXPECT_EQ(peer.greet(), bytesOf(17, "AT24C02"));
    EXPECT_EQ(gen_net_Close(), 0);
    setenv("CARDVANE_NET_ADDRESS", "no address", 1);
    // An address that cannot be parsed refuses the start instead of falling back to a default.
    EXPECT_EQ(gen_net_init(0, 8), 1);
    unsetenv("CARDVANE_NET_ADDRESS");
    ASSERT_EQ(gen_net_init(0, 8), 0);
}

namespace {

// Runs the sharing client in a process of its own with the secret given and returns what it
// printed (it is stopped after 5 s of silence).
std::string runClientWithSecret(int port, const std::string& words, const char* mode) {
    std::vector<std::string> environment;
    // The inherited secret is dropped so that the child finds a single entry with that name.
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "CARDVANE_NET_SECRET=", 20) != 0) environment.emplace_back(*entry);
    environment.push_back("CARDVANE_NET_SECRET=" + words);
    std::vector<char*> envp;
    // Pointers are taken only once the vector is complete; a later push_back could move the
    // strings and leave envp dangling.
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string portText = std::to_string(port);
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(CARDVANE_NET_CLIENT), portText.data(),
                    const_cast<char*>(mode), nullptr};
    pid_t child;
    int spawned = posix_spawn(&child, CARDVANE_NET_CLIENT, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end, or read would never report the end of the output
    // after the child exits.
    close(out[1]);
    std::string text;
    // A failed spawn skips the loop and yields an empty string.
    for (char buffer[256]; spawned == 0;) {
        pollfd p{out[0], POLLIN, 0};
        // The five seconds start anew with each piece of output, so this bounds silence and not
        // the whole run.
        if (poll(&p, 1, 5000) <= 0) {
            kill(child, SIGKILL);
            break;
        }
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // Collects the child after a normal end or a kill; without a spawn, child holds no process to
    // wait for.
    if (spawned == 0) waitpid(child, nullptr, 0);
    return text;
}

} // namespace

// A client whose key the server refused (a key, but another) reports the refusal on every request.
TEST_F(NetSharing, AClientWithTheWrongSecretHearsNotAllowed) {
    EXPECT_EQ(runClientWithSecret(port, madeKey(), "reads"), "read 1 20\nread 1 20\nclose 0\n");
    // The same run with the right key shows that the 20 above came from the key alone.
    EXPECT_EQ(runClientWithSecret(port, sharingKey, "reads"), "read 0 0\nread 0 0\nclose 0\n");
}

// A serial reader whose reply announces 0xFFFF bytes and then falls silent costs the relaying
// client one failed read, not the reader for minutes: the next client is greeted at once.
TEST_F(NetSharing, AReplyAnnouncingTooMuchReleasesTheReaderAtOnce) {
    SimulatedReader serialReader(SimulatedReader::Protocol::Framed);
    serialReader.setHandler(cards.handler());
    serialReader.setTamper([](Bytes& frame) {
        if (frame.size() != 40 + 6 + 16) return; // the read's reply, not the card check's
        // Only a 62-byte frame is changed: its length field becomes 0xFFFF and the 22 bytes after
        // the first 40 are never sent.
        frame[2] = frame[3] = 0xFF;
        frame.resize(40);
    });
    PtyReader pty(serialReader);
    ASSERT_TRUE(setSerialDevicePath(2, pty.devicePath().c_str()));
    // The link type and the device path are global to the library, so both are set back at the end
    // of the test.
    g_ConnectType = LinkSerial;
    ASSERT_EQ(gen_Open(2, 115200), 0);
    Peer first(port);
    ASSERT_EQ(first.greet(), bytesOf(17, "AT24C02"));
    auto start = std::chrono::steady_clock::now();
    first.send(readRequest("AT24C02", 16));
    EXPECT_EQ(first.answer(), bytesOf(16));
    Peer second(port);
    EXPECT_EQ(second.greet(), bytesOf(17, "AT24C02"));
    // The limit covers the failed read with all its tries as well as the second greeting.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(serialReader.requests().size(), 4u); // the card check and three tries of the read
    gen_Close();
    g_ConnectType = LinkUsb;
    setSerialDevicePath(2, "/dev/ttyS1");
}

TEST_F(NetSharing, ClientInAnotherProcessReadsWritesAndLearnsTheCard) {
    std::string portText = std::to_string(port);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(CARDVANE_NET_CLIENT), portText.data(), nullptr};
    pid_t child;
    ASSERT_EQ(posix_spawn(&child, CARDVANE_NET_CLIENT, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // As in runClientWithSecret, the end of the output is seen only once this copy of the write
    // end is closed.
    close(out[1]);
    std::string text;
    char buffer[256];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) {
            kill(child, SIGKILL);
            break;
        }
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A client killed for its silence has not exited by itself, so a hang fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string read = "read 0";
    // The expected bytes come from a fresh pattern, because by now the client has written over the
    // card's memory at 0x10.
    Bytes original = counting(256);
    for (size_t i = 0; i < 16; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", original[0x10 + i]);
        read += hex;
    }
    EXPECT_EQ(text, "greeted AT24C02\n" + read + "\nother card 1 19 AT24C02\nwrite 0\nclose 0\n");
    // Looks at the card itself, so a write that was reported as done but never arrived would fail.
    EXPECT_EQ(slice(at24c02.memory, 0x10, 3), (Bytes{7, 8, 9}));
}
