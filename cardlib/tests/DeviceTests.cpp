// The device interface against the simulated reader, and its converters and DES on buffers.
#include "CardSelection.h"
#include "Frames.h"
#include "Link.h"
#include "cardvane.h"
#include "support/DataFolder.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using Protocol = SimulatedReader::Protocol;
using Reply = std::optional<SimulatedReader::Reply>;

const char* const sle4442Section =
    "[SLE4442] ID=1 FUNC_INDEX=0x01 CMDTOMSR=0x51 SEND(0) TIMEOUT=100\n"
    "ID=9 FUNC_INDEX=0x19 CMDTOMSR=0x51 SEND(0) TIMEOUT=100\n"
    "ID=10 FUNC_INDEX=0x1A CMDTOMSR=0x51 SEND(2) $01SENDBUFF:p:4 "
    "$02ADDRESS:a:1 TIMEOUT=100 END\n";

std::string definitions(bool withSle4442) {
    return std::string("% CARDSERIES=SLE44:D CARDSERIES=END:X %% CARDTYPE=SLE4442:s.hex:100 "
                       "CARDTYPE=END:x\n") +
           (withSle4442 ? sle4442Section : "");
}

class DeviceOverUsb : public ::testing::Test {
protected:
    void use(Protocol protocol) {
        g_ProtocolType = protocol == Protocol::Framed ? 1 : 0;
        usb.reset();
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
        ASSERT_EQ(folder.openDefinitions(definitions(true)), 0);
        gen_SetCurCardName("AT24C02");
    }

    void TearDown() override {
        usb.reset();
        g_ProtocolType = 1;
        readerAddress = 0;
        codeLoaded = false;
        gen_SetCurCardName("");
    }

    void answerCardChecksWith(uint8_t card) {
        reader->setHandler([card](const SimulatedReader::Request&) -> Reply {
            return SimulatedReader::Reply{0, {card}};
        });
    }

    std::unique_ptr<SimulatedReader> reader;
    std::unique_ptr<InProcessUsb> usb;
    DataFolder folder;
};

} // namespace

TEST_F(DeviceOverUsb, StatusTellsWhetherACardIsInAndKeepsTheCurrentCard) {
    for (uint8_t card : {uint8_t{0}, uint8_t{0xFF}}) {
        answerCardChecksWith(card);
        short status = 7;
        EXPECT_EQ(get_status(0, &status), 0);
        EXPECT_EQ(status, card == 0 ? 1 : 0);
        EXPECT_EQ(reader->requests().back().command, 0x51);
        EXPECT_STREQ(g_szCurCardName, "AT24C02");
    }
    reader->setHandler([](const SimulatedReader::Request&) -> Reply { return {}; });
    short status = 7;
    EXPECT_EQ(get_status(0, &status), -1);
    EXPECT_EQ(status, 7);
    EXPECT_STREQ(g_szCurCardName, "AT24C02");
}

TEST_F(DeviceOverUsb, BeepReportsWhetherTheReaderBeeped) {
    EXPECT_EQ(dv_beep(0, 100), 0);
    EXPECT_EQ(reader->requests().back().functionIndex, 0x19);
    reader->setHandler([](const SimulatedReader::Request&) -> Reply { return {}; });
    EXPECT_EQ(dv_beep(0, 100), -1);
    reader->setHandler([](const SimulatedReader::Request&) -> Reply {
        return SimulatedReader::Reply{0x45, {}};
    });
    EXPECT_EQ(dv_beep(0, 100), -1);
}

TEST_F(DeviceOverUsb, ContactsGoOnAndOffThroughTheSle4442Definition) {
    EXPECT_EQ(turn_on(0), 0);
    EXPECT_EQ(reader->requests().back().functionIndex, 0x1A);
    EXPECT_EQ(reader->requests().back().payload, (Bytes{1}));
    EXPECT_EQ(turn_off(0), 0);
    EXPECT_EQ(reader->requests().back().payload, (Bytes{0}));
    EXPECT_STREQ(g_szCurCardName, "AT24C02");

    ASSERT_EQ(folder.openDefinitions(definitions(false)), 0);
    EXPECT_EQ(turn_off(0), 1);
    EXPECT_STREQ(g_szCurCardName, "AT24C02");
    EXPECT_EQ(reader->requests().size(), 2u);
}

TEST_F(DeviceOverUsb, StartingFindsTheReadersOnlyInProtocol1) {
    codeLoaded = true;
    EXPECT_EQ(ic_init(1, 9600), 1);
    EXPECT_FALSE(codeLoaded);
    EXPECT_STREQ(g_szCurCardName, " ");
    EXPECT_EQ(reader->requests().back().command, 71);

    gen_SetCurCardName("SLE4442");
    use(Protocol::Plain);
    EXPECT_EQ(auto_init(1, 9600), 0);
    EXPECT_STREQ(g_szCurCardName, "SLE4442");
    EXPECT_TRUE(reader->frames().empty());
    EXPECT_EQ(ic_exit(0), 0);
}

TEST(Converters, HexadecimalTextAndBytes) {
    unsigned char bytes[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(asc_hex("0A1b", bytes, 0), 0);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0x1B);
    EXPECT_EQ(bytes[2], 0xEE);
    EXPECT_EQ(asc_hex("0A1", bytes, 0), -1);
    EXPECT_EQ(asc_hex(std::string(32768, '0').c_str(), bytes, 0), -1); // no 16-bit length

    const unsigned char source[] = {0x0A, 0xFF};
    char text[6] = "#####";
    EXPECT_EQ(hex_asc(source, text, 2), 0);
    EXPECT_STREQ(text, "0AFF#");
    EXPECT_EQ(hex_asc(source, text, -1), -1);

    char copy[8];
    EXPECT_EQ(asc_asc("card", copy, 0), 0);
    EXPECT_STREQ(copy, "card");
    EXPECT_EQ(asc_asc_n("cards", copy, 5), -1);
    EXPECT_EQ(asc_asc_n("card", copy, 5), 0);

    char version[3] = "##";
    EXPECT_EQ(lib_ver(version), 0);
    EXPECT_STREQ(version, "21");
}

TEST(Converters, EncryptionTakesWholeBlocksOnly) {
    const unsigned char key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const unsigned char plain[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                     0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    unsigned char out[16];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(ic_encrypt(key, plain, 12, out), -1);
    EXPECT_EQ(ic_encrypt(key, plain, -8, out), -1);
    EXPECT_EQ(ic_decrypt(key, plain, -8, out), -1);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(ic_encrypt(key, plain, 0, out), 0);
    EXPECT_EQ(out[0], 0xEE);
    ASSERT_EQ(ic_encrypt(key, plain, 16, out), 0);
    // The published example of this key and block.
    const unsigned char cipher[8] = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    EXPECT_EQ(std::memcmp(out, cipher, 8), 0);
    EXPECT_EQ(std::memcmp(out + 8, cipher, 8), 0);
    EXPECT_EQ(plain[0], 0x01);
    unsigned char back[16];
    ASSERT_EQ(ic_decrypt(key, out, 16, back), 0);
    EXPECT_EQ(std::memcmp(back, plain, 16), 0);
}
