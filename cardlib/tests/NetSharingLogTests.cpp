// The server's log never holds it up: with the standard error stream a pipe nobody reads (full from
// the start) or a paused terminal, an hour of guessing on the log's clock run fast leaves the right
// client greeted throughout and the close returning at once; the lines that could not go are
// counted, and the first line that goes afterwards says how many.
#include "NetDoor.h"
#include "NetLog.h"
#include "support/NetCrowd.h"
#include "support/NetSharingFixture.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>

#include <functional>
#include <future>
#include <thread>

namespace {

// An output nobody takes from: what stands in for the standard error stream, and its other end.
struct BlockedOutput {
    const char* what;
    int stream = -1; // becomes the standard error stream, blocking as the host left it
    int far = -1;    // where what was written can be read, once let go
    std::function<void()> letGo;
};

// A pipe filled to the brim through a description of its own, so the stream's stays blocking.
BlockedOutput fullPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {"pipe", -1, -1, {}};
    (void)fcntl(ends[1], F_SETPIPE_SZ, 4096);
    int filler = open(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), O_WRONLY | O_NONBLOCK);
    const std::string junk(512, 'x');
    while (filler >= 0 && write(filler, junk.data(), junk.size()) > 0) continue;
    if (filler >= 0) close(filler);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    int far = ends[0];
    return {"a pipe nobody reads", ends[1], far, [far] {
                char buffer[4096];
                while (read(far, buffer, sizeof buffer) > 0) continue;
            }};
}

// A pseudo-terminal whose output is stopped, as by Ctrl-S.
BlockedOutput pausedTerminal() {
    int master, slave;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {"terminal", -1, -1, {}};
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    tcflow(slave, TCOOFF);
    fcntl(master, F_SETFL, O_NONBLOCK);
    return {"a paused terminal", slave, master, [slave, master] {
                tcflow(slave, TCOON);
                char buffer[4096];
                while (read(master, buffer, sizeof buffer) > 0) continue;
            }};
}

// What the far end holds now (waiting briefly for a terminal to pass it on).
std::string readFar(int far) {
    std::string text;
    char buffer[4096];
    for (int quiet = 0; quiet < 5;) {
        ssize_t n = read(far, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            quiet = 0;
        } else {
            ++quiet;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return text;
}

} // namespace

TEST_F(NetSharing, AnOutputNobodyReadsNeverHoldsUpTheDoorOrTheClose) {
    const long rate = 2000; // an hour of the log's minutes in 1.8 s
    for (BlockedOutput output : {fullPipe(), pausedTerminal()}) {
        ASSERT_GE(output.stream, 0) << output.what;
        const unsigned long leftOutBefore = netLogLeftOut();
        netDoorLogClockRate(rate);
        restart(128);
        netDoorLogClockRate(1);
        int saved = dup(2);
        dup2(output.stream, 2);

        // Guessers over 64 addresses: 17 lines every minute of the log's, from the first.
        auto started = Clock::now();
        auto guessers = std::make_unique<Guessers>(port, 4, loopbackRange(0x7F030000, 64));
        int asked = 0, greeted = 0;
        long slowestMs = 0;
        while (msSince(started) < 3600 * 1000 / rate) {
            auto sent = Clock::now();
            Peer client(port);
            client.send(bytesOf(2, sharingKey));
            ++asked;
            greeted += client.answerWithin(1000) == bytesOf(17, "AT24C02");
            slowestMs = std::max(slowestMs, msSince(sent));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        guessers->stop();
        const long refused = guessers->refused();
        guessers.reset();

        // The close returns at once; should it wait on the log, the log is let go and it fails.
        auto closing = std::async(std::launch::async, [] { return gen_net_Close(); });
        bool closedAtOnce = closing.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        while (closing.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            output.letGo();
        EXPECT_TRUE(closedAtOnce) << output.what;
        EXPECT_EQ(closing.get(), 0);
        const unsigned long leftOut = netLogLeftOut() - leftOutBefore;

        // Let go, the output takes the next line, and the count of those left out before it.
        output.letGo();
        (void)readFar(output.far);
        unsetenv("CARDVANE_NET_SECRET");
        EXPECT_EQ(gen_net_init(0, 8), 1);
        setenv("CARDVANE_NET_SECRET", sharingKey.c_str(), 1);
        std::string after = readFar(output.far);
        dup2(saved, 2);
        close(saved);
        close(output.stream);
        close(output.far);
        ASSERT_EQ(gen_net_init(0, 8), 0);
        port = gen_net_Port();
        ASSERT_EQ(gen_net_Thread(3), 0);

        EXPECT_EQ(greeted, asked) << output.what << ": the slowest greeting took " << slowestMs
                                  << " ms";
        EXPECT_GT(asked, 15) << output.what;
        EXPECT_GT(refused, 1000) << output.what;
        // About 17 lines a minute of the log's for an hour.
        EXPECT_GT(leftOut, 500u) << output.what;
        std::vector<std::string> lines = linesOf(after);
        for (std::string& line : lines)
            if (!line.empty() && line.back() == '\r') line.pop_back();
        ASSERT_EQ(lines.size(), 2u) << output.what << ":\n" << after;
        EXPECT_EQ(lines[0],
                  "cardvane: " + std::to_string(leftOut) +
                      " lines of this log could not be written at once and were left out");
        EXPECT_NE(lines[1].find("CARDVANE_NET_SECRET is not set"), std::string::npos) << lines[1];
    }
}
