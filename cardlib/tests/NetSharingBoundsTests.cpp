// The sharing server's bounds: a first message and every later one have one deadline from their
// first byte, and a hold ends when idle or when it has lasted its limit against another client.
#include "support/NetSharingFixture.h"

#include <atomic>
#include <thread>

TEST_F(NetSharing, AFirstMessageHasOneDeadlineAndSilentPeersHoldNothing) {
    restart(32); // room for every connection below before it is taken in
    captureLog();
    // Twenty peers from one address (more than the three serving threads) dribble the length of
    // their secret one byte at a time, each byte just within the time-out.
    const uint32_t silentHost = 0x7F000002;
    std::vector<std::unique_ptr<Peer>> silent;
    auto started = Clock::now();
    for (int i = 0; i < 20; ++i) {
        silent.push_back(std::make_unique<Peer>(port, INADDR_LOOPBACK, silentHost));
        silent.back()->sendRaw({0});
    }
    // A client from elsewhere is greeted and served at once.
    std::vector<ClientStep> client = runTimedClient(port, {"connect", "read", "close"});
    ASSERT_EQ(client.size(), 3u);
    EXPECT_EQ(client[1].result, 0);
    EXPECT_EQ(client[1].workFlag, 1u);
    EXPECT_LT(client[1].ms, 400);
    std::this_thread::sleep_for(std::chrono::milliseconds(900) - (Clock::now() - started));
    for (auto& peer : silent) peer->sendRaw({static_cast<uint8_t>(sharingKey.size() + 1)});
    // The whole message has one deadline: the second byte does not buy more time.
    for (size_t i = 0; i < silent.size(); ++i) {
        int left = std::max(0, 1500 - static_cast<int>(msSince(started)));
        EXPECT_TRUE(silent[i]->closedWithin(left)) << i;
    }
    EXPECT_LT(msSince(started), 1400);
    Peer later(port, INADDR_LOOPBACK, silentHost);
    EXPECT_EQ(later.greet(), bytesOf(17, "AT24C02"));
    // The log counts them on one line, written when the server closes.
    restart();
    std::string log = capturedLog();
    EXPECT_NE(
        log.find("cardvane: 20 connections that sent no secret in time from 127.0.0.2 between"),
        std::string::npos)
        << log;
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
    EXPECT_EQ(other[1].netErr, 18u);                // busy while the holder's limit runs
    EXPECT_EQ(other[3].result, 0);                  // the hold went with the idle connection
    EXPECT_EQ(holder.answerWithin(100), Bytes{24}); // told why, then closed
    EXPECT_EQ(holder.answer(), std::nullopt);
}

// Each way a connection ends has its own code, told to every request until the next connect: the
// server's idle limit (24), a hold that lasted its limit while another client waited (25), a
// server gone without a word (26), and no connection made.
TEST_F(NetSharing, EachEndOfAConnectionHasItsOwnCode) {
    setenv("CARDVANE_NET_IDLE_MS", "1000", 1);
    setenv("CARDVANE_NET_HOLD_MS", "300", 1);
    restart();
    struct Run {
        std::vector<std::string> steps;
        std::vector<ClientStep> result;
    };
    // The holder reads, then waits past the hold limit while the other asks: its hold ends. Then
    // the other, served, falls silent past the idle limit.
    Run holder{{"connect", "read", "wait:950", "read", "read", "close", "read"}, {}};
    Run other{{"wait:100", "connect", "read", "wait:400", "read", "wait:1300", "read"}, {}};
    std::thread first([&] { holder.result = runTimedClient(port, holder.steps); });
    std::thread second([&] { other.result = runTimedClient(port, other.steps); });
    first.join();
    second.join();
    ASSERT_EQ(holder.result.size(), 6u);
    EXPECT_EQ(holder.result[1].result, 0);
    for (int i : {2, 3}) {
        EXPECT_EQ(holder.result[i].result, 1) << i;
        EXPECT_EQ(holder.result[i].netErr, 25u) << i; // CARDVANE_NET_HOLD_ENDED
    }
    EXPECT_EQ(holder.result[5].netErr, 26u); // closed: no connection
    ASSERT_EQ(other.result.size(), 4u);
    EXPECT_EQ(other.result[1].netErr, 18u);
    EXPECT_EQ(other.result[2].result, 0);
    EXPECT_EQ(other.result[3].result, 1);
    EXPECT_EQ(other.result[3].netErr, 24u); // CARDVANE_NET_IDLE_CLOSED

    // The server stops while a client is connected; a request with no connection at all.
    Run lost{{"connect", "read", "wait:1000", "read", "read"}, {}};
    std::thread client([&] { lost.result = runTimedClient(port, lost.steps); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // connected and served by then
    restart();
    client.join();
    ASSERT_EQ(lost.result.size(), 4u);
    EXPECT_EQ(lost.result[1].result, 0);
    for (int i : {2, 3}) {
        EXPECT_EQ(lost.result[i].result, 1) << i;
        EXPECT_EQ(lost.result[i].netErr, 26u) << i; // CARDVANE_NET_SERVER_LOST
    }
    std::vector<ClientStep> unconnected = runTimedClient(port, {"read"});
    ASSERT_EQ(unconnected.size(), 1u);
    EXPECT_EQ(unconnected[0].netErr, 26u);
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
