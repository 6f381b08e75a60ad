// The sharing server's door: it judges every key at once, keeps the place of a connection whose key
// came against any crowd, logs wrong keys by address and minute, and a client hears when it was
// told "busy".
#include "NetDoor.h"
#include "NetRefusalLog.h"
#include "support/NetCrowd.h"
#include "support/NetSharingFixture.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

// A refusal log whose lines are kept.
struct KeptLog {
    KeptLog() {
        log.sink = [](const char* line, void* context) {
            static_cast<KeptLog*>(context)->lines.push_back(line);
        };
        log.context = this;
    }
    RefusalLog log{};
    std::vector<std::string> lines;
};

} // namespace

// At the soft descriptor limit a login session or a service starts with, the server raises its
// own toward the hard limit, so that the door keeps all its places.
TEST_F(NetSharing, AtALowDescriptorLimitTheDoorStillHoldsAllItsPlaces) {
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    const rlim_t needed = 2 * DoorMostPlaces + DescriptorsLeftToTheHost;
    if (original.rlim_max != RLIM_INFINITY && original.rlim_max < needed)
        GTEST_SKIP() << "the hard descriptor limit is under " << needed;
    rlimit low = original;
    low.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    captureLog();
    restart();
    std::string log = capturedLog();
    rlimit now{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(netDoorPlaces(), DoorMostPlaces);
    EXPECT_GE(now.rlim_cur, needed);
    EXPECT_EQ(log, "");
    // A limit already higher is left as it is.
    rlimit high = original;
    high.rlim_cur = original.rlim_max == RLIM_INFINITY ? needed + 1000
                                                       : std::min(original.rlim_max, needed + 1000);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &high), 0);
    restart();
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(now.rlim_cur, high.rlim_cur);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &original), 0);
}

// Guessers over a thousand addresses of 127.0.0.0/8 as fast as the server answers them: each
// guess is refused at once, none succeeds, a client with the secret is greeted meanwhile, and the
// log says each address once with its count.
TEST_F(NetSharing, GuessesFromAThousandAddressesAreRefusedAtOnceAndFindNothing) {
    ASSERT_TRUE(descriptorsAtLeast(4096));
    restart(128);
    captureLog();
    auto started = Clock::now();
    Guessers guessers(port, 8, loopbackRange(0x7F010000, 1000));
    int greeted = 0;
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Peer client(port);
        greeted += client.greet() == bytesOf(17, "AT24C02");
    }
    guessers.stop();
    double seconds = static_cast<double>(msSince(started)) / 1000;
    ASSERT_EQ(gen_net_Close(), 0); // writes what the log still holds
    std::string log = capturedLog();
    ASSERT_EQ(gen_net_init(0, 8), 0);
    port = gen_net_Port();
    ASSERT_EQ(gen_net_Thread(3), 0);

    EXPECT_EQ(greeted, 10);
    EXPECT_EQ(guessers.greeted(), 0);
    EXPECT_EQ(guessers.other(), 0); // every guess heard its refusal
    double perSecond = static_cast<double>(guessers.refused()) / seconds;
    // Half the space of a 128-bit secret, on average, at the rate measured.
    double years = std::ldexp(1.0, 127) / perSecond / (365.25 * 86400);
    std::printf("%ld guesses refused in %.1f s: %.0f a second; a 128-bit secret takes %.1e years "
                "on average\n",
                guessers.refused(), seconds, perSecond, years);
    EXPECT_GT(perSecond, 100); // refusals are not held back
    EXPECT_GT(years, 1e20);

    // One line for each address logged, the rest summed, and the counts add up.
    std::vector<std::string> lines = linesOf(log);
    EXPECT_LE(lines.size(), 17u) << log.substr(0, 2000);
    long counted = 0;
    for (const std::string& line : lines) {
        long count = 0;
        EXPECT_EQ(std::sscanf(line.c_str(), "cardvane: %ld wrong sharing secret", &count), 1)
            << line;
        counted += count;
    }
    EXPECT_EQ(counted, guessers.refused());
    EXPECT_EQ(log.find("cvk_"), std::string::npos); // no key, right or wrong
}

// A client with the secret, from 127.0.0.1 (as behind ssh forwarding) and from another address,
// that sends it at once or 0.1, 0.5 or 2 s after connecting, is greeted every time whatever
// crowd comes from its own and other addresses.
TEST_F(NetSharing, TheSecretIsGreetedEveryTimeUnderAnyCrowd) {
    if (!descriptorsAtLeast(8192)) GTEST_SKIP() << "needs 8192 descriptors";
    setenv("CARDVANE_NET_TIMEOUT_MS", "3000", 1);
    restart(128);
    captureLog();
    const std::vector<uint32_t> own{loopback(1), loopback(77)};
    const std::vector<uint32_t> many = loopbackRange(0x7F020000, 1000);
    std::vector<uint32_t> ownAndMany = many;
    ownAndMany.insert(ownAndMany.end(), {loopback(1), loopback(77), loopback(1), loopback(77)});
    struct Crowd {
        const char* what;
        int guessers, silentPerSecond, slowPerSecond;
        const std::vector<uint32_t>& from;
        int guessPauseMs = 0; // beside a flood, so that a 2-core machine keeps the flood's rate
    };
    const Crowd crowds[] = {
        {"32 wrong secrets outstanding from the clients' addresses", 32, 0, 0, own},
        {"silent at 10 a second from the clients' addresses", 0, 10, 0, own},
        {"silent and slow at 100 a second each", 0, 100, 100, ownAndMany},
        {"silent and slow at 500 a second each", 0, 500, 500, ownAndMany},
        {"silent at 1000 a second and 8 guessers from the clients' addresses", 8, 1000, 0, own, 10},
    };
    for (const Crowd& c : crowds) {
        std::unique_ptr<Guessers> guessers;
        std::unique_ptr<Flood> silent, slow;
        if (c.guessers)
            guessers = std::make_unique<Guessers>(port, c.guessers, c.from, c.guessPauseMs);
        if (c.silentPerSecond)
            silent = std::make_unique<Flood>(port, Flood::Kind::Silent, c.silentPerSecond, c.from);
        if (c.slowPerSecond)
            slow = std::make_unique<Flood>(port, Flood::Kind::Slow, c.slowPerSecond, c.from);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        struct Client {
            uint32_t from;
            int afterMs;
            bool greeted = false;
            long answeredMs = -1;
        };
        std::vector<Client> clients;
        for (uint32_t from : own)
            for (int after : {0, 100, 500, 2000}) clients.push_back({from, after});
        auto crowdStarted = Clock::now();
        std::vector<std::thread> running;
        for (Client& client : clients)
            running.emplace_back([&client, this] {
                Peer peer(port, INADDR_LOOPBACK, client.from);
                std::this_thread::sleep_for(std::chrono::milliseconds(client.afterMs));
                auto sent = Clock::now();
                peer.send(bytesOf(2, sharingKey));
                client.greeted = peer.answerWithin(1000) == bytesOf(17, "AT24C02");
                client.answeredMs = msSince(sent);
            });
        for (std::thread& t : running) t.join();
        // The floods kept their rate (renewals come on top).
        double seconds = static_cast<double>(msSince(crowdStarted) + 300) / 1000;
        if (silent) {
            EXPECT_GE(silent->opened(), 0.7 * c.silentPerSecond * seconds) << c.what;
        }
        if (slow) {
            EXPECT_GE(slow->opened(), 0.7 * c.slowPerSecond * seconds) << c.what;
        }
        for (const Client& client : clients)
            EXPECT_TRUE(client.greeted)
                << c.what << ": from 127.0.0." << (client.from & 0xFF) << " after "
                << client.afterMs << " ms, answered after " << client.answeredMs << " ms";
        if (guessers) {
            guessers->stop();
            EXPECT_EQ(guessers->greeted(), 0) << c.what;
            EXPECT_GT(guessers->refused(), 0) << c.what;
        }
    }
    (void)capturedLog();
}

// With every serving thread taken, a client is told "busy" in place of the greeting, and its
// request says so.
TEST_F(NetSharing, ABusyGreetingReachesTheClientsRequest) {
    std::vector<std::unique_ptr<Peer>> served;
    for (int i = 0; i < 3; ++i) {
        served.push_back(std::make_unique<Peer>(port));
        ASSERT_EQ(served.back()->greet(), bytesOf(17, "AT24C02"));
    }
    std::vector<ClientStep> steps = runTimedClient(port, {"connect", "read", "read", "close"});
    ASSERT_EQ(steps.size(), 4u);
    for (int i : {1, 2}) {
        EXPECT_EQ(steps[i].result, 1) << i;
        EXPECT_EQ(steps[i].netErr, 18u) << i;
        EXPECT_EQ(steps[i].workFlag, 0u) << i;
    }
    served.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the threads are free again
    steps = runTimedClient(port, {"connect", "read", "close"});
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].result, 0);
    EXPECT_EQ(steps[1].netErr, 0u);
}

// A full door: the connection that came first gives up its place, but only once what it sent is
// read, so a secret lying whole in its socket is judged; one that sent part of a message is
// displaced like a silent one, and hears "busy".
TEST_F(NetSharing, AFullDoorDisplacesTheFirstComeOnlyWhenItSentNothingWhole) {
    const int places = 64;
    netLimitDoorPlaces(places);
    restart(128, 30);
    netLimitDoorPlaces(0);
    captureLog();
    struct Held {
        std::unique_ptr<Peer> peer;
        size_t sent; // bytes of its first message
    };
    std::deque<Held> held;
    auto fill = [&](bool slow) {
        held.push_back(
            {std::make_unique<Peer>(port, INADDR_LOOPBACK, loopback(2 + held.size() % 5)),
             slow ? 1u : 0u});
        if (slow) held.back().peer->sendRaw({0});
    };
    for (int i = 0; i < places; ++i) fill(i % 2 == 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // all taken in
    // The first come sends (the rest of) its secret, at once or split after the length, just
    // before a newcomer would take its place: it is greeted every time.
    int greeted = 0;
    const Bytes frame = Peer::framed(bytesOf(2, sharingKey));
    for (int i = 0; i < 20; ++i) {
        Held first = std::move(held.front());
        held.pop_front();
        Bytes rest(frame.begin() + static_cast<long>(first.sent), frame.end());
        if (i % 4 >= 2) {
            first.peer->sendRaw(Bytes(rest.begin(), rest.begin() + 2));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            first.peer->sendRaw(Bytes(rest.begin() + 2, rest.end()));
        } else {
            first.peer->sendRaw(rest);
        }
        fill(false);
        std::optional<Bytes> answer = first.peer->answerWithin(1000);
        greeted += answer == bytesOf(17, "AT24C02");
        EXPECT_EQ(answer, bytesOf(17, "AT24C02")) << i;
    }
    EXPECT_EQ(greeted, 20);
    // The door is full: each newcomer displaces the first come, silent or slow, which hears 18,
    // and no other.
    for (int i = 0; i < 4; ++i) {
        Held first = std::move(held.front());
        held.pop_front();
        fill(false);
        EXPECT_EQ(first.peer->answerWithin(1000), Bytes{18}) << i;
        EXPECT_FALSE(held.front().peer->readableWithin(0)) << i;
    }
    // The log counts the displaced by address; those still held when it closes are not.
    held.clear();
    restart();
    long displaced = 0;
    for (const std::string& line : linesOf(capturedLog())) {
        long count = 0;
        if (std::sscanf(line.c_str(), "cardvane: %ld connection", &count) == 1 &&
            line.find("displaced before") != std::string::npos)
            displaced += count;
    }
    EXPECT_EQ(displaced, 4);
}

// Wrong secrets, displaced connections and those that sent nothing in time share one line an
// address a minute, each counted by its kind.
TEST(NetRefusalLog, EveryKindOfTurnedAwayConnectionIsCountedOnTheAddresssLine) {
    KeptLog kept;
    RefusalLog& log = kept.log;
    const time_t wall = 1798588800;
    const in_addr_t one = htonl(0x7F000001), two = htonl(0x7F000002);
    for (RefusalKind kind : {RefusedSecret, RefusedSecret, RefusedSecret, RefusedDisplaced,
                             RefusedDisplaced, RefusedTimedOut})
        refusalLogNote(&log, kind, one, 0, wall);
    refusalLogNote(&log, RefusedTimedOut, two, 0, wall);
    // A flood over a thousand other addresses adds one line for those past the sixteenth.
    long flood = 0;
    for (uint32_t k = 0; k < 1000; ++k, ++flood)
        refusalLogNote(&log, k % 2 ? RefusedDisplaced : RefusedTimedOut, htonl(0x7F010000 + k), 10,
                       wall);
    refusalLogWrite(&log, 59999, false);
    EXPECT_TRUE(kept.lines.empty()) << "written before the minute ended";
    refusalLogWrite(&log, 60010, false);
    const std::vector<std::string>& lines = kept.lines;
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1].substr(0, lines[1].find(" between")),
              "3 wrong sharing secrets, 2 connections displaced before their secret and "
              "1 connection that sent no secret in time from 127.0.0.1");
    EXPECT_EQ(lines[2].substr(0, lines[2].find(" at")),
              "1 connection that sent no secret in time from 127.0.0.2");
    long counted = 0;
    for (const std::string& line : lines) {
        long displaced = 0, timedOut = 0;
        if (line.find("from 127.0.0.") != std::string::npos) continue;
        if (std::sscanf(line.c_str(),
                        "%ld connections displaced before their secret and "
                        "%ld connections that sent no secret in time",
                        &displaced, &timedOut) == 2)
            counted += displaced + timedOut;
        else if (std::sscanf(line.c_str(), "%ld connection", &displaced) == 1)
            counted += displaced;
    }
    EXPECT_EQ(counted, flood);
}

// Ten minutes of guessing from a thousand addresses at 5,000 a second on a simulated clock: each
// address gets at most one line a minute, with its count, and the times of its first and last
// refusal; the rest are summed, so the log stays at a few lines a minute.
TEST(NetRefusalLog, TenMinutesOfGuessingMakeAtMostOneLineAnAddressAMinute) {
    KeptLog kept;
    RefusalLog& log = kept.log;
    const time_t wallStart = 1798588800;
    long total = 0;
    for (long ms = 0; ms < 600000; ++ms) {
        for (int k = 0; k < 5; ++k) {
            uint32_t address = htonl(0x7F010000u + static_cast<uint32_t>((ms * 5 + k) % 1000));
            refusalLogNote(&log, RefusedSecret, address, ms, wallStart + ms / 1000);
            ++total;
        }
        if (ms % 50 == 0) refusalLogWrite(&log, ms, false);
    }
    refusalLogWrite(&log, 600000, true);
    const std::vector<std::string>& lines = kept.lines;
    EXPECT_LE(lines.size(), 200u);
    EXPECT_GE(lines.size(), 10u);
    long counted = 0;
    std::map<std::string, std::vector<time_t>> starts; // each address's lines, by first time
    for (std::string line : lines) {
        if (size_t at = line.find("other addresses"); at != std::string::npos)
            line.replace(at, 15, "others");
        long count = 0;
        char from[64] = {}, firstDay[16], firstTime[16], lastDay[16], lastTime[16];
        ASSERT_EQ(std::sscanf(line.c_str(),
                              "%ld wrong sharing secrets from %63[^ ] between %15s %15s "
                              "and %15s %15s",
                              &count, from, firstDay, firstTime, lastDay, lastTime),
                  6)
            << line;
        counted += count;
        std::tm first{}, last{};
        ASSERT_TRUE(strptime((std::string(firstDay) + " " + firstTime).c_str(), "%Y-%m-%d %H:%M:%S",
                             &first));
        ASSERT_TRUE(
            strptime((std::string(lastDay) + " " + lastTime).c_str(), "%Y-%m-%d %H:%M:%S", &last));
        first.tm_isdst = last.tm_isdst = -1;
        time_t firstAt = mktime(&first), lastAt = mktime(&last);
        EXPECT_GE(firstAt, wallStart) << line;
        EXPECT_LE(lastAt, wallStart + 600) << line;
        EXPECT_LT(lastAt - firstAt, 60) << line; // one minute's count
        if (std::string(from) != "others") starts[from].push_back(firstAt);
    }
    EXPECT_EQ(counted, total);
    EXPECT_FALSE(starts.empty());
    for (auto& [from, times] : starts) {
        std::sort(times.begin(), times.end());
        for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 60) << from;
    }
}
