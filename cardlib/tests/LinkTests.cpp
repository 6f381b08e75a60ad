// Transactions over the USB link against the simulated reader: limits, fragments, tries, reply
// checks.
#include "Frames.h"
#include "Link.h"
#include "UsbLink.h"
#include "cardvane.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdlib.h>

namespace {

using Protocol = SimulatedReader::Protocol;

uint16_t be16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

Bytes countingBytes(size_t length) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

class LinkOverUsb : public ::testing::Test {
protected:
    void use(Protocol protocol) {
        g_ProtocolType = protocol == Protocol::Framed ? 1 : 0;
        usb.reset(); // before its successor takes the transport over
        reader = std::make_unique<SimulatedReader>(protocol);
        usb = std::make_unique<InProcessUsb>(*reader);
    }

    void SetUp() override {
        g_ConnectType = LinkUsb;
        g_Status = 0;
        ownAddress = SimulatedReader::HostAddress;
        readerAddress = 0;
        initFrameHeaders();
        use(Protocol::Framed);
    }

    void TearDown() override {
        usb.reset();
        g_ProtocolType = 1;
    }

    // Runs one transaction; the reply buffer starts filled with 0xEE, so untouched bytes show.
    Bytes run(const Bytes& payload, size_t replyLength, uint8_t command = 0x20) {
        Bytes reply(replyLength + 4, 0xEE);
        transact(command, 3, payload.data(), payload.size(), reply.data(), replyLength, 1000);
        return reply;
    }

    std::unique_ptr<SimulatedReader> reader;
    std::unique_ptr<InProcessUsb> usb;
};

} // namespace

TEST_F(LinkOverUsb, FramedRequestAndLinkCheckFrameSizes) {
    run({}, 0);
    ASSERT_EQ(reader->frames().size(), 1u);
    Bytes frame = reader->frames()[0];
    EXPECT_EQ(frame.size(), 46u); // six message bytes behind the two headers
    EXPECT_EQ(be16(&frame[2]), 46);
    EXPECT_EQ(frame[33], FrameKindRequest);
    ASSERT_EQ(reader->requests().size(), 1u); // the reader found both checksums valid
    EXPECT_EQ(g_Status, 0);

    EXPECT_EQ(linkCheck(), 0);
    frame = reader->frames().back();
    EXPECT_EQ(frame.size(), 41u);
    EXPECT_EQ(be16(&frame[2]), 41);
    EXPECT_EQ(frame[40], 0x02);
    EXPECT_EQ(frame[33], FrameKindLinkCheck);
}

TEST_F(LinkOverUsb, PlainLinkCheckIsOneByteEachWay) {
    use(Protocol::Plain);
    reader->setExpectsPlainLinkChecks(true);
    EXPECT_EQ(linkCheck(), 0);
    EXPECT_EQ(usb->writeSizes(), std::vector<size_t>{1});
    reader->setAnswersLinkChecks(false);
    EXPECT_EQ(linkCheck(), 1);
    EXPECT_EQ(reader->linkChecks(), 2);
}

TEST_F(LinkOverUsb, FramedRequestsUpToTheLimitTravelWholeLongerOnesInFragments) {
    Bytes payload = countingBytes(978);
    reader->setHandler([](const SimulatedReader::Request& request) {
        return SimulatedReader::Reply{0,
                                      Bytes(request.payload.begin(), request.payload.begin() + 4)};
    });
    Bytes reply = run(payload, 4);
    EXPECT_EQ(g_Status, 0);
    ASSERT_EQ(reader->frames().size(), 1u);
    EXPECT_EQ(reader->frames()[0].size(), 1024u);
    EXPECT_EQ(reader->linkChecks(), 0);

    payload = countingBytes(979);
    reply = run(payload, 4);
    EXPECT_EQ(g_Status, 0);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 4), Bytes(payload.begin(), payload.begin() + 4));
    EXPECT_EQ(reader->linkChecks(), 1);
    ASSERT_EQ(reader->requests().size(), 2u);
    EXPECT_EQ(reader->requests()[1].payload, payload); // reassembled in order
    auto fragments = reader->fragments();
    // The first entry is the single frame of 978 bytes, the second the link check.
    ASSERT_EQ(fragments.size(), 7u);
    const size_t sizes[] = {200, 200, 200, 200, 185};
    for (size_t i = 0; i < 5; ++i) {
        const auto& fragment = fragments[i + 2];
        bool lastOne = i == 4;
        EXPECT_EQ(fragment.messageBytes, sizes[i]) << i;
        EXPECT_EQ(fragment.flagsAndOffset & 0x1FFF, 25 * i) << i;
        EXPECT_EQ((fragment.flagsAndOffset & MoreFragmentsFlag) != 0, !lastOne) << i;
        EXPECT_EQ(fragment.kind, lastOne ? FrameKindRequest : FrameKindFragment) << i;
        EXPECT_EQ(fragment.identification, fragments[2].identification) << i;
        // The sequence number advances by each acknowledged fragment's length.
        EXPECT_EQ(fragment.sequence - fragments[2].sequence, 200 * i) << i;
    }
}

TEST_F(LinkOverUsb, FragmentedRequestGivesUpAfterThreeTriesOfOneStep) {
    struct Case {
        const char* name;
        bool answersLinkChecks;
        bool acknowledgesFragments;
        int linkChecks;
        size_t fragmentFrames; // fragment frames the reader saw
    };
    const Case cases[] = {
        {"link checks unanswered", false, true, 3, 0},
        {"first fragment unacknowledged", true, false, 1, 3},
    };
    for (const Case& c : cases) {
        use(Protocol::Framed);
        reader->setAnswersLinkChecks(c.answersLinkChecks);
        reader->setAcknowledgesFragments(c.acknowledgesFragments);
        run(countingBytes(979), 0);
        EXPECT_EQ(g_Status, StatusNoAnswer) << c.name;
        EXPECT_EQ(reader->linkChecks(), c.linkChecks) << c.name;
        EXPECT_EQ(reader->fragments().size() - static_cast<size_t>(c.linkChecks), c.fragmentFrames)
            << c.name;
        // Every fragment frame sent was the first one, again.
        for (const auto& fragment : reader->fragments()) {
            if (fragment.kind != FrameKindFragment) continue;
            EXPECT_EQ(fragment.flagsAndOffset, MoreFragmentsFlag) << c.name;
        }
        EXPECT_TRUE(reader->requests().empty()) << c.name;
    }
}

TEST_F(LinkOverUsb, PlainRequestsAboveTheLimitAreRefusedUnsent) {
    use(Protocol::Plain);
    reader->setHandler([](const SimulatedReader::Request&) {
        return SimulatedReader::Reply{0, {}};
    });
    run(countingBytes(1018), 0);
    EXPECT_EQ(g_Status, 0);
    ASSERT_EQ(reader->frames().size(), 1u);
    EXPECT_EQ(reader->frames()[0].size(), 1026u); // 1024 message bytes and the CRC
    std::vector<size_t> pieces(16, 64);
    pieces.push_back(2);
    EXPECT_EQ(usb->writeSizes(), pieces);

    run(countingBytes(1019), 0);
    EXPECT_EQ(g_Status, StatusCannotFrame);
    EXPECT_EQ(reader->frames().size(), 1u);
    EXPECT_EQ(usb->writeSizes().size(), pieces.size());
}

TEST_F(LinkOverUsb, SilentReaderGivesStatus255AfterThreeTriesOfTheSameRequest) {
    for (Protocol protocol : {Protocol::Plain, Protocol::Framed}) {
        use(protocol);
        reader->setHandler([](const SimulatedReader::Request&) { return std::nullopt; });
        Bytes reply = run({1, 2}, 4);
        EXPECT_EQ(g_Status, StatusNoAnswer);
        auto requests = reader->requests();
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[0].sequence, requests[2].sequence);
        EXPECT_EQ(requests[0].sequence, g_SendNr);
        EXPECT_EQ(reply, Bytes(8, 0xEE));
    }
}

TEST_F(LinkOverUsb, RepliesThatAreNotWhatTheyAnnounceAreNoAnswer) {
    struct Case {
        const char* name;
        Protocol protocol;
        size_t dataSent;
        std::function<void(SimulatedReader&, Bytes&)> tamper;
    };
    const Case cases[] = {
        {"CRC differs in its low byte", Protocol::Plain, 8,
         [](SimulatedReader&, Bytes& frame) { frame.back() ^= 0x01; }},
        {"CRC differs in its high byte", Protocol::Plain, 8,
         [](SimulatedReader&, Bytes& frame) { frame[frame.size() - 2] ^= 0x01; }},
        {"more data than the frame expected", Protocol::Framed, 20, nullptr},
        {"announces more than arrived", Protocol::Framed, 8,
         [](SimulatedReader& reader, Bytes& frame) {
             Bytes message(frame.begin() + 40, frame.end());
             message[5] = 12;
             frame = reader.frameMessage(message, 1);
         }},
        {"announces less than arrived", Protocol::Framed, 8,
         [](SimulatedReader& reader, Bytes& frame) {
             Bytes message(frame.begin() + 40, frame.end());
             message[5] = 4;
             frame = reader.frameMessage(message, 1);
         }},
    };
    for (const Case& c : cases) {
        use(c.protocol);
        reader->setHandler([&](const SimulatedReader::Request&) {
            return SimulatedReader::Reply{0, countingBytes(c.dataSent)};
        });
        if (c.tamper) reader->setTamper([&](Bytes& frame) { c.tamper(*reader, frame); });
        Bytes reply = run({}, 8);
        EXPECT_EQ(g_Status, StatusNoAnswer) << c.name;
        EXPECT_EQ(reader->requests().size(), 3u) << c.name;
        EXPECT_EQ(reply, Bytes(12, 0xEE)) << c.name;
    }
}

TEST_F(LinkOverUsb, ReplyDataAreCopiedUpToTheCallersLength) {
    struct Case {
        const char* name;
        Protocol protocol;
        uint8_t status;
        size_t dataSent;
        size_t replyLength;
        size_t copied;
    };
    const Case cases[] = {
        {"200 data bytes, all asked for", Protocol::Plain, 0, 200, 200, 200},
        {"200 data bytes, all asked for", Protocol::Framed, 0, 200, 200, 200},
        {"more than asked for", Protocol::Plain, 0, 20, 8, 8},
        {"more than asked for, within the frame", Protocol::Framed, 0, 18, 8, 8},
        {"fewer than asked for", Protocol::Plain, 0, 2, 8, 2},
        {"fewer than asked for", Protocol::Framed, 0, 2, 8, 2},
        {"the reader's error without data", Protocol::Framed, 0x31, 0, 8, 0},
        {"the reader's error with some data", Protocol::Plain, 0x32, 3, 8, 3},
    };
    for (const Case& c : cases) {
        use(c.protocol);
        const Bytes data = countingBytes(c.dataSent);
        reader->setHandler([status = c.status, data](const SimulatedReader::Request&) {
            return SimulatedReader::Reply{status, data};
        });
        Bytes reply = run({}, c.replyLength);
        EXPECT_EQ(g_Status, c.status) << c.name;
        EXPECT_EQ(reader->requests().size(), 1u) << c.name;
        Bytes expected(data.begin(), data.begin() + static_cast<long>(c.copied));
        // A success fills the caller's length, the missing data with zeros; an error leaves
        // what it did not bring untouched.
        if (c.status == 0) expected.resize(c.replyLength, 0);
        expected.resize(c.replyLength + 4, 0xEE);
        EXPECT_EQ(reply, expected) << c.name;
    }
}

TEST_F(LinkOverUsb, FrameLargerThanTheReceiveBufferIsRefusedUnwritten) {
    for (Protocol protocol : {Protocol::Plain, Protocol::Framed}) {
        use(protocol);
        SimulatedReader::Request request{1, 0x20, 0, {}};
        usb->pushUnrequested(reader->frameReply(request, {0, countingBytes(100)}));
        Bytes buffer(64 + 16, 0xEE);
        size_t length = 99;
        EXPECT_EQ(linkRead(buffer.data(), 64, 46, 100, &length), 1);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(Bytes(buffer.begin() + 64, buffer.end()), Bytes(16, 0xEE));
    }
}

TEST_F(LinkOverUsb, OnlyTheLearnedReaderIsHeard) {
    reader->setSourceAddress(0xC0A80A09);
    readerAddress = SimulatedReader::ReaderAddress;
    run({}, 0);
    EXPECT_EQ(g_Status, StatusNoAnswer);
    readerAddress = 0;
    run({}, 0);
    EXPECT_EQ(g_Status, 0);
}

TEST_F(LinkOverUsb, BytesWaitingBeforeTheRequestAreNotTakenForItsReply) {
    for (Protocol protocol : {Protocol::Plain, Protocol::Framed}) {
        use(protocol);
        usb->pushUnrequested(reader->frameReply({0, 0x20, 3, {}}, {0x45, {9, 9, 9, 9}}));
        reader->setHandler([](const SimulatedReader::Request&) {
            return SimulatedReader::Reply{0, {1, 2, 3, 4}};
        });
        Bytes reply = run({}, 4);
        EXPECT_EQ(g_Status, 0);
        EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 4), (Bytes{1, 2, 3, 4}));
    }
}

TEST_F(LinkOverUsb, SequenceNumberWrapsAfter255) {
    g_SendNr = 255;
    run({}, 0);
    ASSERT_EQ(reader->requests().size(), 1u);
    EXPECT_EQ(reader->requests()[0].sequence, 0);
    EXPECT_EQ(g_SendNr, 0);
}

TEST(FragmentSize, FollowsTheLimit) {
    const std::pair<int, int> cases[] = {{63, -1},   {64, 64},  {127, 64},  {128, 128},
                                         {255, 128}, {256, 64}, {984, 240}, {1024, 256}};
    for (auto [limit, size] : cases) EXPECT_EQ(fragmentSize(limit), size) << limit;
}

TEST_F(LinkOverUsb, LinkTypeAndProtocolChangesTakeTheLowByte) {
    EXPECT_EQ(gen_SetConnectType(257), 0);
    EXPECT_EQ(g_ConnectType, LinkSerial);
    EXPECT_EQ(gen_SetConnectType(2), 0); // kept, and no reader is reached through it
    EXPECT_EQ(g_ConnectType, 2u);
    run({}, 0);
    EXPECT_EQ(g_Status, StatusNoAnswer);
    EXPECT_TRUE(reader->frames().empty());
    EXPECT_EQ(gen_SetConnectType(256), 0);
    EXPECT_EQ(g_ConnectType, LinkUsb);

    // A protocol the library does not speak is never asked for.
    EXPECT_EQ(gen_SetProtocol(2), 1);
    EXPECT_EQ(gen_SetProtocol(-1), 1);
    EXPECT_TRUE(reader->requests().empty());

    reader->setHandler([](const SimulatedReader::Request&) {
        return SimulatedReader::Reply{5, {}};
    });
    EXPECT_EQ(gen_SetProtocol(0), 1);
    EXPECT_EQ(g_ProtocolType, 1);
    EXPECT_EQ(gen_GetStatus(), 5);

    reader->setHandler([](const SimulatedReader::Request&) {
        return SimulatedReader::Reply{0, {}};
    });
    EXPECT_EQ(gen_SetProtocol(256), 0);
    EXPECT_EQ(g_ProtocolType, 0u);
    auto request = reader->requests().back();
    EXPECT_EQ(request.command, 67);
    EXPECT_EQ(request.payload, Bytes{0});
}

TEST_F(LinkOverUsb, AnUnknownLinkTypeReachesNoReader) {
    g_ConnectType = 7; // hosts may write the exported byte directly
    run({}, 0);
    EXPECT_EQ(g_Status, StatusNoAnswer);
    EXPECT_TRUE(reader->frames().empty());
    g_ConnectType = LinkUsb;
}

TEST(UsbWithoutDevice, TransfersFailAtOnceWhenNoReaderIdsAreSet) {
    unsetenv("CARDVANE_USB_DEVICE");
    setUsbTransport(nullptr);
    g_ConnectType = LinkUsb;
    g_ProtocolType = 0;
    uint8_t reply[4];
    transact(0x20, 0, nullptr, 0, reply, sizeof reply, 1000);
    EXPECT_EQ(g_Status, StatusNoAnswer);
    g_ProtocolType = 1;
}
