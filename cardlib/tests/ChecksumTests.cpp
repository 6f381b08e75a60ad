// The frame checksums and the checks on a received protocol-1 frame.
#include "Frames.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// CRC-16/CCITT-FALSE without the rule for 0x10 pairs, written out bit by bit.
uint16_t plainCrc(const Bytes& bytes) {
    uint16_t crc = 0xFFFF;
    for (uint8_t byte : bytes)
        for (int bit = 7; bit >= 0; --bit) {
            bool top = ((crc >> 15) & 1) != ((byte >> bit) & 1);
            crc = static_cast<uint16_t>(crc << 1);
            if (top) crc ^= 0x1021;
        }
    return crc;
}

uint16_t libraryCrc(const Bytes& bytes) {
    return crc16Ccitt(bytes.data(), bytes.size());
}

} // namespace

TEST(Crc16, CheckValueAndTheRuleForDoubledTens) {
    const std::string check = "123456789";
    EXPECT_EQ(libraryCrc(Bytes(check.begin(), check.end())), 0x29B1);
    EXPECT_EQ(plainCrc(Bytes(check.begin(), check.end())), 0x29B1);

    struct Case {
        Bytes sent;
        Bytes counted; // what enters the CRC
    };
    const Case cases[] = {
        {{0x10, 0x10}, {0x10}},
        {{0x10}, {0x10}},
        {{0x41, 0x10}, {0x41, 0x10}},
        {{0x10, 0x10, 0x42}, {0x10, 0x42}},
        {{0x10, 0x10, 0x10}, {0x10, 0x10}},
        {{0x10, 0x10, 0x10, 0x10}, {0x10, 0x10}},
        {{0x10, 0x42, 0x10}, {0x10, 0x42, 0x10}},
    };
    for (const Case& c : cases) EXPECT_EQ(libraryCrc(c.sent), plainCrc(c.counted)) << c.sent.size();
}

TEST(OnesComplementChecksum, FoldsCarriesAndPadsAnOddByte) {
    struct Case {
        Bytes bytes;
        uint16_t checksum;
    };
    const Case cases[] = {
        {{0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7}, 0x220D}, // RFC 1071's example
        {{0x01}, 0xFEFF},
        {{0xFF, 0xFF, 0x00, 0x01}, 0xFFFE},
        {{}, 0xFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ipChecksum(c.bytes.data(), c.bytes.size()), c.checksum);
        EXPECT_EQ(SimulatedReader::onesComplement(c.bytes), c.checksum);
    }
}

TEST(ReceivedFrame, AcceptedOnlyFromTheReaderToUsWithValidChecksums) {
    SimulatedReader reader(SimulatedReader::Protocol::Framed);
    const Bytes message{1, 2, 3, 0, 0, 2, 0xAA, 0x55};
    const Bytes good = reader.frameMessage(message, 1);
    struct Case {
        const char* name;
        Bytes frame;
        uint32_t learnedReader;
        bool accepted;
    };
    Bytes corruptMessage = good;
    corruptMessage[42] ^= 0x01;
    Bytes corruptHeader = good;
    corruptHeader[8] ^= 0x01;
    Bytes cutShort(good.begin(), good.end() - 1);
    SimulatedReader stranger(SimulatedReader::Protocol::Framed);
    stranger.setSourceAddress(0xC0A80A09);
    const Case cases[] = {
        {"valid, no reader learned yet", good, 0, true},
        {"valid from the learned reader", good, SimulatedReader::ReaderAddress, true},
        {"a message byte corrupted", corruptMessage, 0, false},
        {"a header byte corrupted", corruptHeader, 0, false},
        {"shorter than its total length", cutShort, 0, false},
        {"another reader than the learned one", stranger.frameMessage(message, 1),
         SimulatedReader::ReaderAddress, false},
        {"any reader while none is learned", stranger.frameMessage(message, 1), 0, true},
        {"a refusal", reader.frameMessage({0x15}, 1), 0, false},
    };
    ownAddress = SimulatedReader::HostAddress;
    for (const Case& c : cases) {
        readerAddress = c.learnedReader;
        EXPECT_EQ(acceptReceivedFrame(c.frame.data(), c.frame.size()), c.accepted) << c.name;
    }
    readerAddress = 0;
    // The header checksum still holds when only the message changed: the segment one catches it.
    EXPECT_EQ(ipChecksum(corruptMessage.data(), HeaderBytes), 0);
    EXPECT_NE(segmentChecksum(corruptMessage.data(), corruptMessage.size() - HeaderBytes), 0);
    // Addressed to another host.
    ownAddress = 0xC0A80A07;
    EXPECT_FALSE(acceptReceivedFrame(good.data(), good.size()));
    ownAddress = SimulatedReader::HostAddress;
}
