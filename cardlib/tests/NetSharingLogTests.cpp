// The server's log never holds it up: with the standard error stream a pipe nobody reads (full from
// the start) or a paused terminal, an hour of guessing on the log's clock run fast leaves the right
// client greeted throughout and the close returning at once; the lines that could not go are
// counted, and the first line that goes afterwards says how many. And it writes only into the
// stream the host had: once the host closed it, nothing that takes descriptor 2 after it (the
// reader's serial line, a client's connection, a guesser's) gets a byte of it.
#include "NetDoor.h"
#include "NetLog.h"
#include "support/NetCrowd.h"
#include "support/NetSharingFixture.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>

#include <functional>
#include <future>
#include <thread>

extern char** environ;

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

// The host of support/NetHostProcess.cpp, its standard error stream a pipe of the test's.
class HostProcess {
public:
    explicit HostProcess(const std::vector<std::string>& settings) {
        std::vector<std::string> environment = settings;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "CARDVANE_", 9) != 0) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        int in[2], out[2], err[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        char* argv[] = {const_cast<char*>(CARDVANE_NET_HOST), nullptr};
        started_ =
            posix_spawn(&child_, CARDVANE_NET_HOST, &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~HostProcess() {
        close(in_);
        if (started_ && waitpid(child_, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (waitpid(child_, nullptr, WNOHANG) == 0) {
                kill(child_, SIGKILL);
                waitpid(child_, nullptr, 0);
            }
        }
        close(out_);
        close(err_);
    }
    bool started() const { return started_; }

    // The host's answer to command, or "" after three seconds without one.
    std::string ask(const std::string& command) {
        std::string line = command + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
        std::string answer;
        for (char c = 0; c != '\n';) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 3000) <= 0 || read(out_, &c, 1) != 1) return "";
            if (c != '\n') answer += c;
        }
        return answer;
    }
    // Asks command until it answers expected, for at most two seconds.
    bool askUntil(const std::string& command, const std::string& expected) {
        for (auto started = Clock::now(); msSince(started) < 2000;) {
            if (ask(command) == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // What the host's standard error stream held, once every holder of it let it go (a second at
    // most).
    std::string stderrText() {
        std::string text;
        char buffer[4096];
        for (pollfd p{err_, POLLIN, 0}; poll(&p, 1, 1000) > 0;) {
            ssize_t n = read(err_, buffer, sizeof buffer);
            if (n <= 0) return text;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text + "(still held open)";
    }

private:
    pid_t child_ = -1;
    bool started_ = false;
    int in_ = -1, out_ = -1, err_ = -1;
};

// Whatever a non-blocking descriptor holds now.
std::string pending(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

} // namespace

// A host that closed its standard error stream, as a daemon does: the reader's serial line, a
// right client's connection and a guesser's each take descriptor 2 in turn while the library has
// lines to write; none of them gets a byte of the log, the lines are left out and counted, and
// the right clients are greeted and served.
TEST(NetSharingLog, NothingThatTakesAClosedStandardErrorStreamGetsTheLog) {
    int master, slave;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const std::string line = ttyname(slave);
    close(slave);
    fcntl(master, F_SETFL, O_NONBLOCK);
    HostProcess host({"CARDVANE_NET_SECRET=" + sharingKey, "CARDVANE_NET_TIMEOUT_MS=1000",
                      "CARDVANE_COM1=" + line});
    ASSERT_TRUE(host.started());
    std::string started = host.ask("server");
    ASSERT_EQ(started.rfind("port ", 0), 0u) << started;
    const int port = std::stoi(started.substr(5));
    ASSERT_GT(port, 0);
    ASSERT_EQ(host.ask("close-stderr"), "closed");

    // The reader's serial line, while the server refuses to start again and a client its password.
    ASSERT_EQ(host.ask("serial"), "serial 0");
    ASSERT_EQ(host.ask("fd2"), "fd2 terminal");
    EXPECT_EQ(host.ask("log"), "log 1");
    EXPECT_EQ(host.ask("refused-client"), "client 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(pending(master), "") << "on the reader's serial line";
    ASSERT_EQ(host.ask("serial-close"), "serial closed");

    // A right client's connection.
    {
        Peer client(port);
        EXPECT_EQ(client.greet(), bytesOf(17));
        ASSERT_EQ(host.ask("fd2"), "fd2 socket");
        EXPECT_EQ(host.ask("log"), "log 1");
        EXPECT_FALSE(client.readableWithin(100)) << "the right client's stream holds something";
        client.send(readRequest("", 16));
        EXPECT_EQ(client.answer(), Bytes{16});
    }
    ASSERT_TRUE(host.askUntil("fd2", "fd2 none"));

    // A guesser's, that has sent the first byte of its message when the line comes.
    const std::string wrong = madeKey();
    {
        Peer guesser(port, INADDR_LOOPBACK, loopback(0x090909));
        guesser.sendRaw({0});
        ASSERT_TRUE(host.askUntil("fd2", "fd2 socket"));
        EXPECT_EQ(host.ask("log"), "log 1");
        Bytes rest = Peer::framed(bytesOf(2, wrong));
        guesser.sendRaw(Bytes(rest.begin() + 1, rest.end()));
        EXPECT_EQ(guesser.answer(), Bytes{20});
        EXPECT_TRUE(guesser.closedWithin(1000));
    }
    // More guessers, and a right client after them; the close writes their count.
    for (int i = 0; i < 4; ++i) {
        Peer guesser(port, INADDR_LOOPBACK, loopback(0x090909));
        EXPECT_EQ(guesser.greet(wrong), Bytes{20});
        EXPECT_TRUE(guesser.closedWithin(1000));
    }
    Peer after(port);
    EXPECT_EQ(after.greet(), bytesOf(17));
    std::string stopped = host.ask("stop");
    ASSERT_EQ(stopped.rfind("stopped 0 left-out ", 0), 0u) << stopped;
    // The three lines asked for, the client's refusal and the guessers' count, at least.
    EXPECT_GE(std::stoul(stopped.substr(19)), 5u) << stopped;
    EXPECT_EQ(pending(master), "");
    // Nor did the stream the host closed take any.
    EXPECT_EQ(host.stderrText(), "");
    close(master);
}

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
        netLogTakeStream();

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
        netLogTakeStream();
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
