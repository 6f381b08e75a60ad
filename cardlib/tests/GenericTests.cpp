// The generic card interface against the simulated reader: requests built from definitions and
// their limits, the card check, the beep, the broadcast, the current card name and the lists.
#include "Frames.h"
#include "Link.h"
#include "cardvane.h"
#include "support/DataFolder.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using Protocol = SimulatedReader::Protocol;

Bytes countingBytes(size_t length) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

std::string definitions(bool withSle4442 = true) {
    std::string sixAndTwentyAddresses;
    for (int i = 0; i < 26; ++i) sixAndTwentyAddresses += " $01ADDRESS:a:4";
    std::string text = "% CARDSERIES=AT24:A CARDSERIES=END:X %% CARDTYPE=AT24C01A:a.hex:100 "
                       "CARDTYPE=SLE4442:s.hex:100 CARDTYPE=END:x\n"
                       "[AT24C01A]\n"
                       "ID=1 FUNC_INDEX=0x01 CMDTOMSR=0x50 SEND(0) TIMEOUT=100\n"
                       "ID=2 FUNC_INDEX=0x02 CMDTOMSR=0x50 SEND(2) $01ADDRESS:a:2 "
                       "$02RECBUFF_LEN:l:=1 TIMEOUT=100\n"
                       "ID=3 FUNC_INDEX=0x03 CMDTOMSR=0x50 SEND(3) $01ADDRESS:a:2 "
                       "$02SENDBUFF:d:0 $03SENDBUFF_LEN:l:=2 TIMEOUT=100\n"
                       "ID=4 FUNC_INDEX=0x04 CMDTOMSR=0x50 SEND(1) $01COMMAND:c:9 TIMEOUT=100\n"
                       "ID=5 FUNC_INDEX=0x05 CMDTOMSR=0x50 SEND(1) $01ADDRESS:a:5 TIMEOUT=100\n"
                       "ID=6 FUNC_INDEX=0x06 CMDTOMSR=0x50 SEND(26)" +
                       sixAndTwentyAddresses +
                       " TIMEOUT=100\n"
                       "ID=7 FUNC_INDEX=0x07 CMDTOMSR=0x50 SEND(3) $01ADDRESS:a:2 "
                       "$02SENDBUFF:d:0 $03SENDBUFF_LEN:l:1 TIMEOUT=100\n"
                       "ID=8 FUNC_INDEX=0x08 CMDTOMSR=0x50 SEND(2) $01SENDBUFF:d:0 "
                       "$02SENDBUFF:d:0 TIMEOUT=100\n"
                       "ID=9 FUNC_INDEX=0x09 CMDTOMSR=0x50 SEND(2) $01COMMAND:c:3 "
                       "$02ADDRESS:a:1 TIMEOUT=100\n"
                       "END\n";
    if (withSle4442)
        text += "[SLE4442] ID=1 FUNC_INDEX=0x01 CMDTOMSR=0x51 SEND(0) TIMEOUT=100\n"
                "ID=9 FUNC_INDEX=0x19 CMDTOMSR=0x51 SEND(0) TIMEOUT=100\n"
                "ID=10 FUNC_INDEX=0x1A CMDTOMSR=0x51 SEND(2) $01SENDBUFF:p:4 "
                "$02ADDRESS:a:0 TIMEOUT=100 END\n";
    return text;
}

class GenericOverUsb : public ::testing::Test {
protected:
    void use(Protocol protocol) {
        g_ProtocolType = protocol == Protocol::Framed ? 1 : 0;
        usb.reset();
        reader = std::make_unique<SimulatedReader>(protocol);
        reader->setExpectsPlainLinkChecks(true);
        usb = std::make_unique<InProcessUsb>(*reader);
    }

    void SetUp() override {
        g_ConnectType = LinkUsb;
        g_Status = 0;
        g_IPnumber = 1;
        ownAddress = SimulatedReader::HostAddress;
        readerAddress = 0;
        initFrameHeaders();
        use(Protocol::Framed);
        ASSERT_EQ(folder.openDefinitions(definitions()), 0);
        gen_SetCurCardName("AT24C01A");
    }

    void TearDown() override {
        usb.reset();
        g_ProtocolType = 1;
        g_IPnumber = 1;
        readerAddress = 0;
        gen_SetCurCardName("");
    }

    std::unique_ptr<SimulatedReader> reader;
    std::unique_ptr<InProcessUsb> usb;
    DataFolder folder;
};

} // namespace

TEST_F(GenericOverUsb, ReadSendsTheAddressAndTheReplyLengthInTheFieldsWidth) {
    reader->setHandler(
        [](const SimulatedReader::Request& request) -> std::optional<SimulatedReader::Reply> {
            return SimulatedReader::Reply{0, countingBytes(request.functionIndex == 2 ? 300 : 0)};
        });
    const unsigned char address[] = {0x12, 0x34};
    Bytes reply(300);
    EXPECT_EQ(gen_Read(2, nullptr, address, reply.data(), 300), 0);
    ASSERT_EQ(reader->requests().size(), 1u);
    const auto request = reader->requests()[0];
    EXPECT_EQ(request.command, 0x50);
    EXPECT_EQ(request.functionIndex, 0x02);
    EXPECT_EQ(request.payload, (Bytes{0x12, 0x34, 0x2C}));
    EXPECT_EQ(reply, countingBytes(300));

    const unsigned char command[] = {0xC1, 0xC2, 0xC3};
    const unsigned char oneAddress[] = {0xA1};
    EXPECT_EQ(gen_Read(9, command, oneAddress, reply.data(), 0), 0);
    EXPECT_EQ(reader->requests().back().payload, (Bytes{0xC1, 0xC2, 0xC3, 0xA1}));
}

TEST_F(GenericOverUsb, WriteAppendsTheDataLengthAfterTheData) {
    reader->setHandler([](const SimulatedReader::Request&) {
        return SimulatedReader::Reply{0, {}};
    });
    const unsigned char address[] = {0x00, 0x10};
    Bytes data = countingBytes(128);
    EXPECT_EQ(gen_Write(3, nullptr, address, data.data(), 128), 0);
    ASSERT_EQ(reader->requests().size(), 1u);
    Bytes expected{0x00, 0x10};
    expected.insert(expected.end(), data.begin(), data.end());
    expected.insert(expected.end(), {0x00, 0x80});
    EXPECT_EQ(reader->requests()[0].payload, expected);
}

TEST_F(GenericOverUsb, FieldsOrPayloadsBeyondTheirRoomFailWithStatus33AndSendNothing) {
    static const unsigned char bytes[200] = {};
    static unsigned char reply[16];
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"a command field of 9 bytes", [] { return gen_Read(4, bytes, bytes, reply, 1); }},
        {"an address field of 5 bytes", [] { return gen_Read(5, bytes, bytes, reply, 1); }},
        {"a read payload of 104 bytes", [] { return gen_Read(6, bytes, bytes, reply, 1); }},
        {"a presentation payload of 101 bytes",
         [] { return gen_Authentication(7, bytes, bytes, bytes, 98, reply, 1); }},
        {"a write of its data twice", [] { return gen_Write(8, bytes, bytes, bytes, 20); }},
    };
    for (const auto& [what, call] : cases) {
        g_Status = 0;
        EXPECT_EQ(call(), 1) << what;
        EXPECT_EQ(g_Status, StatusCannotFrame) << what;
    }
    EXPECT_TRUE(reader->frames().empty());
    // At the limit the presentation goes out: 2 address bytes, 97 data bytes and the length.
    reader->setHandler([](const SimulatedReader::Request&) {
        return SimulatedReader::Reply{0, {}};
    });
    EXPECT_EQ(gen_Authentication(7, bytes, bytes, bytes, 97, reply, 0), 0);
    EXPECT_EQ(reader->requests().back().payload.size(), 100u);
}

TEST_F(GenericOverUsb, NegativeLengthsAndMissingDefinitionsFailBeforeAnythingIsSent) {
    const unsigned char bytes[8] = {};
    unsigned char reply[8];
    g_Status = 7;
    EXPECT_EQ(gen_Read(2, bytes, bytes, reply, -1), 1);
    EXPECT_EQ(gen_Write(3, bytes, bytes, bytes, -1), 1);
    EXPECT_EQ(gen_Authentication(7, bytes, bytes, bytes, -2, reply, 1), 1);
    EXPECT_EQ(gen_Authentication(7, bytes, bytes, bytes, 1, reply, -1), 1);
    EXPECT_EQ(gen_Read(99, bytes, bytes, reply, 1), 1);
    EXPECT_EQ(gen_CheckCard(99), 1);
    EXPECT_EQ(g_Status, 7);
    EXPECT_TRUE(reader->frames().empty());
}

TEST_F(GenericOverUsb, CardCheckTellsACardFromNoneInBothProtocols) {
    for (Protocol protocol : {Protocol::Framed, Protocol::Plain}) {
        for (uint8_t card : {uint8_t{0}, uint8_t{0xFF}}) {
            use(protocol);
            readerAddress = 0;
            reader->setHandler([card](const SimulatedReader::Request& request)
                                   -> std::optional<SimulatedReader::Reply> {
                if (request.command != 0x50 || request.functionIndex != 0x01) return std::nullopt;
                return SimulatedReader::Reply{0, {card}};
            });
            g_Status = 9;
            EXPECT_EQ(gen_CheckCard(1), 0);
            EXPECT_EQ(g_Status, card);
            if (protocol == Protocol::Framed) {
                EXPECT_EQ(reader->frames().back()[33], FrameKindDirect);
                EXPECT_EQ(readerAddress, card == 0 ? SimulatedReader::ReaderAddress : 0u);
            }
        }
    }
    // The reader's own failure status fails the check; silence fails it and leaves the status.
    reader->setHandler(
        [](const SimulatedReader::Request&) -> std::optional<SimulatedReader::Reply> {
            return SimulatedReader::Reply{0x41, {0}};
        });
    EXPECT_EQ(gen_CheckCard(1), 1);
    EXPECT_EQ(g_Status, 0x41);
    reader->setHandler(
        [](const SimulatedReader::Request&) -> std::optional<SimulatedReader::Reply> {
            return {};
        });
    EXPECT_EQ(gen_CheckCard(1), 1);
    EXPECT_EQ(g_Status, 0x41);
}

TEST_F(GenericOverUsb, BeepBorrowsTheSle4442DefinitionAndKeepsTheCurrentCard) {
    EXPECT_EQ(gen_Beep(), 0);
    ASSERT_EQ(reader->requests().size(), 1u);
    EXPECT_EQ(reader->requests()[0].command, 0x51);
    EXPECT_EQ(reader->requests()[0].functionIndex, 0x19);
    EXPECT_STREQ(g_szCurCardName, "AT24C01A");

    ASSERT_EQ(folder.openDefinitions(definitions(false)), 0);
    EXPECT_EQ(gen_Beep(), 1);
    EXPECT_STREQ(g_szCurCardName, "AT24C01A");
    EXPECT_EQ(reader->requests().size(), 1u);
}

TEST_F(GenericOverUsb, BroadcastGivesEveryReaderAnAddressOnlyInProtocol1) {
    use(Protocol::Plain);
    EXPECT_EQ(gen_BroadcastIP(), 1);
    EXPECT_TRUE(reader->frames().empty());

    use(Protocol::Framed);
    reader->setReaderCount(2);
    g_IPnumber = 2;
    readerAddress = SimulatedReader::ReaderAddress;
    EXPECT_EQ(gen_BroadcastIP(), 0);
    EXPECT_EQ(reader->assignedAddresses(), (std::vector<uint32_t>{0xC0A80A02, 0xC0A80A03}));
    EXPECT_EQ(readerAddress, 0u); // learned again by the next card check
    ASSERT_EQ(reader->requests().size(), 1u);
    EXPECT_EQ(reader->requests()[0].command, 71);
    EXPECT_EQ(reader->requests()[0].payload.size(), 20u);

    // A reader that does not answer the find message fails it.
    use(Protocol::Framed);
    g_IPnumber = 2;
    EXPECT_EQ(gen_BroadcastIP(), 1);
}

TEST_F(GenericOverUsb, CurrentCardNameTakesAtMost49Characters) {
    const std::string longest(49, 'N');
    EXPECT_EQ(gen_SetCurCardName(longest.c_str()), 50);
    EXPECT_EQ(gen_SetCurCardName(std::string(50, 'X').c_str()), 0);
    EXPECT_EQ(gen_SetCurCardName(std::string(300, 'X').c_str()), 0);
    char name[52];
    EXPECT_EQ(gen_GetCurCardName(name), 50);
    EXPECT_EQ(name, longest);

    char small[50];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(gen_GetCurCardName_n(small, 49), -1);
    EXPECT_EQ(small[0], '#');
    EXPECT_EQ(gen_GetCurCardName_n(small, 50), 50);
    EXPECT_EQ(small, longest);
}

TEST_F(GenericOverUsb, ListCopiesFillFiftyByteSlotsAndTheirSizedFormsRefuseSmallBuffers) {
    EXPECT_EQ(gen_GetCardNameNum(), 2);
    char buffer[100];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(gen_GetAllCardName_n(buffer, 99), -1);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(gen_GetAllCardName_n(buffer, 100), 8);
    EXPECT_STREQ(buffer, "AT24C01A");
    EXPECT_STREQ(buffer + 50, "SLE4442");
    EXPECT_EQ(gen_GetAllCardType_n(buffer, 49), -1);
    EXPECT_EQ(gen_GetAllCardAB_n(buffer, 50), 2);
    EXPECT_STREQ(buffer, "A");
}

TEST_F(GenericOverUsb, ReaderInformationArrivesWhole) {
    reader->setHandler(
        [](const SimulatedReader::Request& request) -> std::optional<SimulatedReader::Reply> {
            if (request.command != 3) return SimulatedReader::Reply{0x45, {}};
            return SimulatedReader::Reply{0, countingBytes(72)};
        });
    unsigned char info[72] = {};
    EXPECT_EQ(gen_GetInfo(info), 0);
    EXPECT_EQ(Bytes(info, info + 72), countingBytes(72));
    EXPECT_EQ(gen_GetMemory(0), 1);
    EXPECT_EQ(g_Status, 0x45);

    // A function's code information comes in four parts; the numbers as they arrive.
    reader->setHandler(
        [](const SimulatedReader::Request& request) -> std::optional<SimulatedReader::Reply> {
            if (request.functionIndex != 0x09) return std::nullopt;
            return SimulatedReader::Reply{0, countingBytes(144)};
        });
    char name[24];
    unsigned int numbers[4];
    unsigned char first[24], second[80];
    ASSERT_EQ(gen_GetHexInfo(9, name, numbers, first, second), 0);
    const Bytes all = countingBytes(144);
    EXPECT_EQ(std::memcmp(name, all.data(), 24), 0);
    EXPECT_EQ(std::memcmp(numbers, all.data() + 24, 16), 0);
    EXPECT_EQ(Bytes(first, first + 24), Bytes(all.begin() + 40, all.begin() + 64));
    EXPECT_EQ(Bytes(second, second + 80), Bytes(all.begin() + 64, all.end()));
    EXPECT_EQ(gen_GetHexInfo(99, name, numbers, first, second), 1);
}
