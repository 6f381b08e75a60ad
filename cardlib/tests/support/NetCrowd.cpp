// Crowds of silent, slow and guessing connections against the sharing server.
#include "support/NetCrowd.h"

#include "support/NetSharingFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

Flood::Flood(int port, Kind kind, int perSecond, std::vector<uint32_t> from)
    : thread_([=, this] { run(port, kind, perSecond, from); }) {}

Flood::~Flood() {
    stop_ = true;
    thread_.join();
}

void Flood::run(int port, Kind kind, int perSecond, std::vector<uint32_t> from) {
    using Clock = std::chrono::steady_clock;
    std::vector<pollfd> open;
    auto started = Clock::now();
    long due = 0; // new connections by the rate so far
    size_t turn = 0;
    auto openOne = [&] {
        int fd = connectFrom(port, INADDR_LOOPBACK, from[turn++ % from.size()], true);
        ++opened_;
        if (fd < 0) return;
        if (kind == Kind::Slow) {
            const uint8_t first = 0;
            (void)!send(fd, &first, 1, MSG_NOSIGNAL);
        }
        open.push_back({fd, POLLIN, 0});
    };
    while (!stop_) {
        auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        long wanted = static_cast<long>(elapsed.count() * perSecond / 1000000);
        for (; due < wanted; ++due) openOne();
        if (poll(open.data(), open.size(), 1) <= 0) continue;
        size_t renewals = 0;
        for (size_t i = 0; i < open.size();) {
            if (!open[i].revents) {
                ++i;
                continue;
            }
            uint8_t answer[8];
            ssize_t n = recv(open[i].fd, answer, sizeof answer, MSG_DONTWAIT);
            if (n >= 3 && answer[2] == 18) ++toldBusy_;
            if (n < 0 && (errno == EAGAIN || errno == EINPROGRESS)) {
                ++i;
                continue;
            }
            close(open[i].fd);
            open[i] = open.back();
            open.pop_back();
            ++renewals;
        }
        for (; renewals > 0; --renewals) openOne();
    }
    for (pollfd& p : open) close(p.fd);
}

Guessers::Guessers(int port, int threads, std::vector<uint32_t> from, int pauseMs) {
    for (int t = 0; t < threads; ++t)
        threads_.emplace_back([this, port, from, pauseMs] {
            // Keys of the right form, each one the library made: only the one given is right.
            const std::string wrong = madeKey();
            std::vector<uint8_t> frame{0, static_cast<uint8_t>(wrong.size() + 1), 2};
            frame.insert(frame.end(), wrong.begin(), wrong.end());
            while (!stop_) {
                int fd = connectFrom(port, INADDR_LOOPBACK, from[next_++ % from.size()]);
                if (fd < 0) {
                    ++other_;
                    continue;
                }
                (void)!send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
                uint8_t answer[3] = {};
                size_t got = 0;
                pollfd p{fd, POLLIN, 0};
                while (got < sizeof answer && poll(&p, 1, 2000) > 0) {
                    ssize_t n = recv(fd, answer + got, sizeof answer - got, 0);
                    if (n <= 0) break;
                    got += static_cast<size_t>(n);
                }
                if (got >= 3 && answer[2] == 20)
                    ++refused_;
                else if (got >= 3 && answer[2] == 17)
                    ++greeted_;
                else
                    ++other_;
                close(fd);
                if (pauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
        });
}

Guessers::~Guessers() {
    stop();
}

void Guessers::stop() {
    stop_ = true;
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

std::vector<uint32_t> loopbackRange(uint32_t first, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(first + static_cast<uint32_t>(i));
    return out;
}

bool descriptorsAtLeast(long count) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur >= static_cast<rlim_t>(count)) return true;
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, static_cast<rlim_t>(count));
    return setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur >= static_cast<rlim_t>(count);
}
