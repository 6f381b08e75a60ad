// The sharing server's bounds: wrong secrets wait longer each time, greetings have one deadline
// and a bound, silent and guessing peers never keep out one with the secret, a message has one
// deadline, and a hold ends when idle or when it has lasted its limit against another client.
#include "support/NetSharingFixture.h"

#include <atomic>
#include <thread>

TEST_F(NetSharing, WrongSecretsWaitLongerEachTimeWithoutHoldingUpOthers) {
    setenv("CARDVANE_NET_REFUSAL_MS", "100", 1);
    restart();
    Peer served(port); // greeted before the guessing starts, from the guesser's own address
    ASSERT_EQ(served.greet(), bytesOf(17, "AT24C02"));
    testing::internal::CaptureStderr();
    std::vector<ClientStep> guesses;
    std::thread guesser([&] {
        std::vector<std::string> steps;
        for (int i = 0; i < 4; ++i) steps.insert(steps.end(), {"connect", "read", "close"});
        guesses = runTimedClient(port, steps, {"CARDVANE_NET_SECRET=shared wordz"});
    });
    // While the guesses wait for their answers, the served client's requests and a newcomer
    // from another address are answered at once.
    auto started = Clock::now();
    long slowest = 0;
    bool newcomerGreeted = false;
    while (msSince(started) < 1300) {
        auto asked = Clock::now();
        served.send(readRequest("AT24C02", 2));
        EXPECT_EQ(served.answer(), (Bytes{0, at24c02.memory[0x10], at24c02.memory[0x11]}));
        slowest = std::max(slowest, msSince(asked));
        if (!newcomerGreeted && msSince(started) > 800) {
            Peer newcomer(port, INADDR_LOOPBACK, 0x7F000002);
            asked = Clock::now();
            EXPECT_EQ(newcomer.greet(), bytesOf(17, "AT24C02"));
            slowest = std::max(slowest, msSince(asked));
            newcomerGreeted = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    guesser.join();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LT(slowest, 250);
    EXPECT_TRUE(newcomerGreeted);

    std::vector<long> waits;
    for (const ClientStep& s : guesses)
        if (s.step == "read") {
            EXPECT_EQ(s.result, 1);
            EXPECT_EQ(s.workFlag, 0u); // never greeted
            waits.push_back(s.ms);
        }
    ASSERT_EQ(waits.size(), 4u);
    for (size_t i = 0; i < waits.size(); ++i) {
        long expected = 100L << i;
        EXPECT_GE(waits[i], expected - 10) << i;
        EXPECT_LT(waits[i], expected + 250) << i;
    }
    size_t logged = 0;
    for (size_t at = log.find("wrong sharing secret from 127.0.0.1"); at != std::string::npos;
         at = log.find("wrong sharing secret from 127.0.0.1", at + 1))
        ++logged;
    EXPECT_EQ(logged, 4u) << log;

    // A guess that arrives while its address waits gets no verdict before the wait ends, so a
    // quick answer tells nothing; the right secret then starts the count again.
    Peer wrong(port), right(port);
    auto guessed = Clock::now();
    wrong.send(bytesOf(2, "shared wordz"));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    right.send(bytesOf(2, secret));
    EXPECT_EQ(right.answer(), bytesOf(17, "AT24C02"));
    EXPECT_GE(msSince(guessed), 1600 - 10); // the fifth refusal in a row
    EXPECT_EQ(wrong.answer(), Bytes{20});
    Peer again(port);
    guessed = Clock::now();
    EXPECT_EQ(again.greet("shared wordz"), Bytes{20});
    EXPECT_GE(msSince(guessed), 100 - 10);
    EXPECT_LT(msSince(guessed), 250);
}

TEST_F(NetSharing, GreetingsHaveOneDeadlineAndABoundSoSilentPeersHoldNothing) {
    restart(32); // room for every connection below before it is taken in
    // Four peers from one address (more than the three serving threads) dribble the length of
    // their secret one byte at a time, each byte just within the time-out.
    const uint32_t silentHost = 0x7F000002;
    std::vector<std::unique_ptr<Peer>> silent;
    auto started = Clock::now();
    for (int i = 0; i < 4; ++i) {
        silent.push_back(std::make_unique<Peer>(port, INADDR_LOOPBACK, silentHost));
        silent.back()->sendRaw({0});
    }
    // A client from elsewhere is greeted and served at once.
    std::vector<ClientStep> client = runTimedClient(port, {"connect", "read", "close"});
    ASSERT_EQ(client.size(), 3u);
    EXPECT_EQ(client[1].result, 0);
    EXPECT_EQ(client[1].workFlag, 1u);
    EXPECT_LT(client[1].ms, 400);
    // A fifth greeting from the same address, and one beyond the bound of all greetings at once,
    // take the place of the longest waiting (of the address, then of all), which hears busy.
    auto displaces = [&](uint32_t from, Peer& longestWaiting) {
        silent.push_back(std::make_unique<Peer>(port, INADDR_LOOPBACK, from));
        silent.back()->sendRaw({0});
        auto asked = Clock::now();
        bool told = longestWaiting.answer() == Bytes{18};
        return told && msSince(asked) < 300;
    };
    EXPECT_TRUE(displaces(silentHost, *silent[0]));
    for (uint32_t host = 0x7F000003; host <= 0x7F000005; ++host)
        for (int i = 0; i < 4; ++i) {
            silent.push_back(std::make_unique<Peer>(port, INADDR_LOOPBACK, host));
            silent.back()->sendRaw({0});
        }
    EXPECT_TRUE(displaces(0x7F000006, *silent[1]));
    std::this_thread::sleep_for(std::chrono::milliseconds(900) - (Clock::now() - started));
    for (auto& peer : silent) peer->sendRaw({static_cast<uint8_t>(secret.size() + 1)});
    // The whole greeting has one deadline: the second byte does not buy more time.
    for (size_t i = 0; i < silent.size(); ++i) {
        int left = std::max(0, 1500 - static_cast<int>(msSince(started)));
        EXPECT_TRUE(silent[i]->closedWithin(left)) << i;
    }
    EXPECT_LT(msSince(started), 1400);
    Peer later(port, INADDR_LOOPBACK, silentHost);
    EXPECT_EQ(later.greet(), bytesOf(17, "AT24C02"));
}

TEST_F(NetSharing, AnIdleHolderLosesTheReaderAndItsConnection) {
    setenv("CARDVANE_NET_IDLE_MS", "400", 1);
    restart();
    Peer holder(port);
    ASSERT_EQ(holder.greet(), bytesOf(17, "AT24C02"));
    holder.send(readRequest("AT24C02", 1));
    ASSERT_EQ(holder.answer(), (Bytes{0, at24c02.memory[0x10]}));
    // The other client asks every 250 ms, within its own idle limit.
    std::vector<ClientStep> other =
        runTimedClient(port, {"connect", "read", "wait:250", "read", "wait:250", "read", "close"});
    ASSERT_EQ(other.size(), 5u);
    EXPECT_EQ(other[1].result, 1);
    EXPECT_EQ(other[1].netErr, 18u); // busy while the holder's limit runs
    EXPECT_EQ(other[3].result, 0);   // the hold went with the idle connection
    EXPECT_TRUE(holder.closedWithin(100));
}

TEST_F(NetSharing, SilentAndRefusedPeersNeverKeepOutOneWithTheSecret) {
    setenv("CARDVANE_NET_REFUSAL_MS", "3000", 1);
    testing::internal::CaptureStderr();
    struct Case {
        const char* what;
        std::vector<int> silentHosts; // four connections from each, that send nothing
        int refused;                  // wrong secrets from addresses of their own, left waiting
    };
    const Case cases[] = {
        {"sixteen silent from four addresses", {40, 41, 42, 43}, 0},
        {"four silent from the client's own address", {1}, 0},
        {"seventy refusals waiting", {}, 70},
    };
    for (const Case& c : cases) {
        restart(128);
        std::vector<std::unique_ptr<Peer>> crowd;
        for (int host : c.silentHosts)
            for (int i = 0; i < 4; ++i)
                crowd.push_back(std::make_unique<Peer>(port, INADDR_LOOPBACK, loopback(host)));
        for (int i = 0; i < c.refused; ++i) {
            crowd.push_back(std::make_unique<Peer>(port, INADDR_LOOPBACK, loopback(100 + i)));
            crowd.back()->send(bytesOf(2, "shared wordz"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // judged before the next
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // all taken in
        Peer client(port);
        auto asked = Clock::now();
        EXPECT_EQ(client.greet(), bytesOf(17, "AT24C02")) << c.what;
        EXPECT_LT(msSince(asked), 300) << c.what;
        // The connection that waited longest without a verdict made room, and can tell why.
        if (!c.silentHosts.empty()) {
            EXPECT_EQ(crowd[0]->answerWithin(300), Bytes{18}) << c.what;
        }
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("shared wordz"), std::string::npos);
}

TEST_F(NetSharing, ARightSecretFromAGuessingAddressIsJudgedWhenTheWaitItCameInEnds) {
    setenv("CARDVANE_NET_REFUSAL_MS", "100", 1);
    restart();
    testing::internal::CaptureStderr();
    // Three wrong secrets from one address are always outstanding: each refused one is sent again.
    const uint32_t guessing = loopback(9);
    std::atomic<bool> stop{false};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 3; ++i)
        guessers.emplace_back([&] {
            while (!stop) {
                Peer guess(port, INADDR_LOOPBACK, guessing);
                guess.send(bytesOf(2, "shared wordz"));
                while (!stop && !guess.readableWithin(20)) {
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Peer elsewhere(port, INADDR_LOOPBACK, loopback(10));
    auto asked = Clock::now();
    EXPECT_EQ(elsewhere.greet(), bytesOf(17, "AT24C02"));
    EXPECT_LT(msSince(asked), 200);
    // By now the address waits at most 1.6 s, which the newer guesses do not lengthen for it.
    Peer right(port, INADDR_LOOPBACK, guessing);
    asked = Clock::now();
    right.send(bytesOf(2, secret));
    EXPECT_EQ(right.answerWithin(3000), bytesOf(17, "AT24C02"));
    EXPECT_LT(msSince(asked), 1800);
    stop = true;
    for (std::thread& t : guessers) t.join();
    (void)testing::internal::GetCapturedStderr();
}

TEST_F(NetSharing, AMessageMustEndWithinTheTimeOutOfItsFirstByte) {
    struct Case {
        const char* what;
        int betweenLengthBytes; // ms; the time-out is 1000
    };
    const Case cases[] = {
        {"the length bytes 300 ms apart, the body after the time-out", 300},
        {"the length bytes 900 ms apart, no body", 900},
    };
    for (const Case& c : cases) {
        Peer peer(port);
        ASSERT_EQ(peer.greet(), bytesOf(17, "AT24C02"));
        Bytes frame = Peer::framed(readRequest("AT24C02", 1));
        auto started = Clock::now();
        peer.sendRaw({frame[0]});
        std::this_thread::sleep_for(std::chrono::milliseconds(c.betweenLengthBytes));
        peer.sendRaw({frame[1]});
        bool closed = peer.closedWithin(1200 - static_cast<int>(msSince(started)));
        long at = msSince(started);
        EXPECT_TRUE(closed) << c.what;
        EXPECT_GE(at, 950) << c.what;
        EXPECT_LT(at, 1150) << c.what;
        peer.sendRaw(Bytes(frame.begin() + 2, frame.end()));
        EXPECT_EQ(peer.answerWithin(200), std::nullopt) << c.what;
    }
    EXPECT_TRUE(at24c02.transfers.empty());
}

TEST_F(NetSharing, AHoldEndsAtItsLimitOnceAnotherClientAsks) {
    setenv("CARDVANE_NET_HOLD_MS", "500", 1);
    restart();
    Peer holder(port);
    ASSERT_EQ(holder.greet(), bytesOf(17, "AT24C02"));
    Bytes expected{0, at24c02.memory[0x10]};
    // Alone, a hold outlasts its limit.
    holder.send(readRequest("AT24C02", 1));
    ASSERT_EQ(holder.answer(), expected);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    holder.send(readRequest("AT24C02", 1));
    ASSERT_EQ(holder.answer(), expected);
    // From now on the holder sends a request every 10 ms and reads none of the answers, so it is
    // never silent; the other client asks every 300 ms.
    std::atomic<bool> stop{false};
    std::thread pipelining([&] {
        Bytes request = Peer::framed(readRequest("AT24C02", 16));
        while (!stop) {
            holder.sendRaw(request);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::vector<ClientStep> other =
        runTimedClient(port, {"connect", "read", "wait:300", "read", "wait:300", "read", "wait:300",
                              "read", "close"});
    stop = true;
    pipelining.join();
    ASSERT_EQ(other.size(), 6u);
    EXPECT_EQ(other[1].result, 1);
    EXPECT_EQ(other[1].netErr, 18u); // the holder has passed its limit, but nobody asked before
    EXPECT_EQ(other[2].result, 0);   // asked, the hold ended
    EXPECT_EQ(other[3].result, 0);
}

TEST_F(NetSharing, AGreetingGoesAtOnceWhileAnotherClientsRequestRuns) {
    // A slow reader: each of its answers (the card check, then the read) takes 300 ms.
    reader->setHandler([handler = cards.handler()](const SimulatedReader::Request& request) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return handler(request);
    });
    Peer holder(port);
    ASSERT_EQ(holder.greet(), bytesOf(17, "AT24C02"));
    holder.send(readRequest("AT24C02", 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Peer newcomer(port);
    auto asked = Clock::now();
    EXPECT_EQ(newcomer.greet(), bytesOf(17, "AT24C02"));
    EXPECT_LT(msSince(asked), 150);
    EXPECT_EQ(holder.answer(), (Bytes{0, at24c02.memory[0x10], at24c02.memory[0x11]}));
    EXPECT_GE(msSince(asked), 300); // the read was still running
}

TEST_F(NetSharing, UnderASilentAndGuessingCrowdTheSecretIsGreetedEveryTime) {
    restart(128);
    testing::internal::CaptureStderr();
    struct Crowd {
        const char* what;
        int silent, silentHosts; // silent connections over 127.0.0.40 on; 0 hosts: 127.0.0.1
        int guessers;            // guessers over eight addresses from 127.0.0.60
    };
    const Crowd crowds[] = {
        {"sixteen silent from four addresses and forty guessers from eight", 16, 4, 40},
        {"six silent from the client's own address, as behind ssh forwarding", 6, 0, 0},
    };
    for (const Crowd& c : crowds) {
        // Every member comes back as soon as the server closes it or answers.
        std::atomic<bool> stop{false};
        std::vector<std::thread> crowd;
        for (int i = 0; i < c.silent; ++i)
            crowd.emplace_back([&, i] {
                uint32_t from = c.silentHosts ? loopback(40 + i % c.silentHosts) : loopback(1);
                while (!stop) {
                    Peer silent(port, INADDR_LOOPBACK, from);
                    while (!stop && !silent.readableWithin(20)) {
                    }
                }
            });
        for (int i = 0; i < c.guessers; ++i)
            crowd.emplace_back([&, i] {
                while (!stop) {
                    Peer guess(port, INADDR_LOOPBACK, loopback(60 + i % 8));
                    guess.send(bytesOf(2, "shared wordz"));
                    while (!stop && !guess.readableWithin(20)) {
                    }
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        long slowest = 0;
        int greeted = 0;
        for (int i = 0; i < 20; ++i) {
            Peer client(port);
            auto asked = Clock::now();
            client.send(bytesOf(2, secret));
            greeted += client.answerWithin(1000) == bytesOf(17, "AT24C02");
            slowest = std::max(slowest, msSince(asked));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        stop = true;
        for (std::thread& t : crowd) t.join();
        EXPECT_EQ(greeted, 20) << c.what << ", slowest " << slowest << " ms";
        EXPECT_LT(slowest, 1000) << c.what;
    }
    (void)testing::internal::GetCapturedStderr();
}
