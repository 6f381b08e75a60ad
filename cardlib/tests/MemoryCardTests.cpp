// The AT24C EEPROM and AT45 flash cards against cards held in the simulated reader: bounds,
// probes, pieces, page runs and the reader information that sizes them.
#include "support/CardFixture.h"

#include <cstring>

namespace {

using Transfers = std::vector<SimulatedCard::Transfer>;

// Drives the card calls against simulated cards and compares the exact list of transfers each card
// received with the expected one. A test sets the current card and the reader's information value,
// makes its calls, then looks at return values, transfers, downloads and queries. Transfers pile
// up across calls, so a test clears them before counting those of a later call.
class MemoryCards : public CardFamilies {};

} // namespace

TEST_F(MemoryCards, At24TransfersGoInPiecesAfterAOneByteProbe) {
    current(at24c02);
    Bytes data = counting(200);
    EXPECT_EQ(swr_24c02(0, 10, 200, data.data()), 0);
    // The probe writes the first data byte to its own address, so it changes nothing the full
    // write would not. The 200 bytes then go as 128 + 72, the second piece at 10 + 128 = 138.
    EXPECT_EQ(at24c02.transfers,
              (Transfers{writeOf(3, 10, slice(data, 0, 1)), writeOf(3, 10, slice(data, 0, 128)),
                         writeOf(3, 138, slice(data, 128, 72))}));
    EXPECT_EQ(slice(at24c02.memory, 10, 200), data);

    current(at24c32);
    at24c32.memory = counting(4096, 3);
    Bytes buffer(600);
    EXPECT_EQ(srd_24c32(0, 0, 600, buffer.data()), 0);
    // Reads are cut at 255 bytes, not 128: 255 + 255 + 90 = 600.
    EXPECT_EQ(at24c32.transfers, (Transfers{readOf(2, 0, 1), readOf(2, 0, 255), readOf(2, 255, 255),
                                            readOf(2, 510, 90)}));
    EXPECT_EQ(buffer, slice(at24c32.memory, 0, 600));
}

TEST_F(MemoryCards, At24RefusesOffsetAndLengthBeyondTheCardBeforeSelectingIt) {
    current(at24c02);
    struct Case {
        short (*read)(int, short, short, unsigned char*);
        short offset, length;
    };
    Bytes buffer(300);
    // The first member once took any offset: 100 + 100 ran past its 128 bytes.
    for (Case c : {Case{srd_24c16, 2040, 9}, Case{srd_24c01a, 100, 100}, Case{srd_24c01a, 0, 129},
                   Case{srd_24c64, 8000, 193}, Case{srd_24c02, -1, 4}, Case{srd_24c02, 0, -1}}) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.length));
        EXPECT_EQ(c.read(0, c.offset, c.length, buffer.data()), -1);
        // A refused call leaves the earlier card current and its code loaded, so the next call on
        // that card needs no download.
        EXPECT_STREQ(g_szCurCardName, "AT24C02");
        EXPECT_TRUE(codeLoaded);
    }
    EXPECT_EQ(swr_24c01a(0, 1, 128, buffer.data()), -1);
    EXPECT_TRUE(at24c02.transfers.empty());
    EXPECT_EQ(cards.downloads, 0);
    // The bound is inclusive: 2040 + 8 = 2048 just fits, where 2040 + 9 was refused.
    EXPECT_EQ(srd_24c16(0, 2040, 8, buffer.data()), 0);
    EXPECT_EQ(at24c16.transfers.back(), readOf(2, 2040, 8));
}

TEST_F(MemoryCards, LostReaderCodeIsDownloadedAgainAndTheDataStillGoes) {
    current(at24c02);
    int calls = 0;
    // Only the first transfer, the probe, gets 0x31; the 130 bytes that follow the download need
    // two pieces.
    at24c02.statusFor = [&](const SimulatedCard::Transfer&) { return ++calls == 1 ? 0x31 : 0; };
    Bytes data = counting(130);
    EXPECT_EQ(swr_24c02(0, 0, 130, data.data()), 0);
    EXPECT_EQ(cards.downloads, 1);
    EXPECT_EQ(slice(at24c02.memory, 0, 130), data);
    // Any other failure of the probe ends the call.
    at24c02.statusFor = [](const SimulatedCard::Transfer&) { return 0x45; };
    at24c02.transfers.clear();
    EXPECT_EQ(swr_24c02(0, 0, 130, data.data()), -1);
    // The single transfer is the failed probe: no data was sent after it.
    EXPECT_EQ(at24c02.transfers.size(), 1u);
    EXPECT_EQ(g_Status, 0x45);
}

TEST_F(MemoryCards, CheckTellsWhetherACardIsIn) {
    at24c64.cardByte = 0xFF;
    EXPECT_EQ(chk_24c64(0), -1);
    at24c64.cardByte = 0;
    EXPECT_EQ(chk_24c64(0), 0);
    EXPECT_STREQ(g_szCurCardName, "AT24C64");
}

TEST_F(MemoryCards, At45GeometryIsCheckedBeforeAnythingIsSent) {
    current(at24c02);
    Bytes buffer(600);
    // A page holds 264 bytes, and 200 + 65 = 265 passes its end; the calls below pass the last
    // page, 2047 or 4095, or the 528 bytes of the larger card's page.
    EXPECT_EQ(srd_45d041(0, 0, 200, 65, buffer.data()), -1);
    EXPECT_EQ(srd_45d041(0, 2048, 0, 1, buffer.data()), -1);
    EXPECT_EQ(ser_45d041(0, 2047, 2), -1);
    EXPECT_EQ(srdp_45d041(0, 2000, 49, buffer.data()), -1);
    EXPECT_EQ(swr_45db161(0, 4096, 0, 1, buffer.data()), -1);
    EXPECT_EQ(srd_45db161(0, 0, 1, 528, buffer.data()), -1);
    EXPECT_EQ(ser_45db161(0, 4000, 97), -1);
    EXPECT_EQ(ser_45db161(0, 10, -1), -1);
    EXPECT_STREQ(g_szCurCardName, "AT24C02");
    EXPECT_EQ(cards.downloads, 0);

    EXPECT_EQ(srd_45d041(0, 2047, 200, 64, buffer.data()), 0);
    // The address carries the page above the low 16 bits and the offset within them; an erase
    // takes the bare page number and a count.
    EXPECT_EQ(at45d041.transfers.back(), readOf(2, 2047L << 16 | 200, 64));
    EXPECT_EQ(ser_45d041(0, 2047, 1), 0);
    EXPECT_EQ(at45d041.transfers.back(), eraseOf(4, 2047, 1));
    EXPECT_EQ(swr_45db161(0, 4095, 0, 1, buffer.data()), 0);
    EXPECT_EQ(ser_45db161(0, 4095, 1), 0);
}

TEST_F(MemoryCards, PageRunsUseTheLongTransfersOfTheReader) {
    current(at45d041);
    Bytes buffer(264 * 7);
    cards.infoValue = 512;
    // A run of no pages succeeds and still fetches the reader information, but sends nothing to
    // the card.
    EXPECT_EQ(srdp_45d041(0, 0, 0, buffer.data()), 0);
    EXPECT_EQ(cards.infoQueries, 1);
    EXPECT_TRUE(at45d041.transfers.empty());
    EXPECT_EQ(srdp_45d041(0, 10, 4, buffer.data()), 0);
    // At 512 two transfers of 396 bytes cover three pages, the second starting halfway through
    // page 11 (396 - 264 = 132). The fourth page goes alone.
    EXPECT_EQ(at45d041.transfers,
              (Transfers{readOf(6, 10L << 16, 396), readOf(6, 11L << 16 | 132, 396),
                         readOf(2, 13L << 16, 264)}));
    EXPECT_EQ(cards.infoQueries, 1); // fetched once

    cards.infoValue = 768;
    // Without this the value fetched earlier would stay in use and 768 would go unseen.
    forgetReaderInfo();
    at45d041.transfers.clear();
    Bytes data = counting(264 * 7);
    EXPECT_EQ(swrp_45d041(0, 20, 7, data.data()), 0);
    // At 768 seven pages, 1848 bytes, go as two transfers of 924, or three and a half pages each.
    EXPECT_EQ(at45d041.transfers, (Transfers{writeOf(9, 20L << 16, slice(data, 0, 924)),
                                             writeOf(9, 23L << 16 | 132, slice(data, 924, 924))}));
    at45d041.transfers.clear();
    EXPECT_EQ(srdp_45d041(0, 20, 6, buffer.data()), 0);
    // Six pages fall short of a run of seven, so each is read alone. The assertion stops the test
    // before the index below could pass the end.
    ASSERT_EQ(at45d041.transfers.size(), 6u);
    EXPECT_EQ(at45d041.transfers[5], readOf(2, 25L << 16, 264));

    // An unknown reader gets no page runs; erase and check still work.
    cards.infoValue = 640;
    forgetReaderInfo();
    at45d041.transfers.clear();
    EXPECT_EQ(srdp_45d041(0, 0, 1, buffer.data()), -1);
    // Even a one-byte read of this card needs a known reader, as its piece size depends on the
    // value.
    EXPECT_EQ(srd_45db161(0, 0, 0, 1, buffer.data()), -1);
    EXPECT_TRUE(at45d041.transfers.empty());
    EXPECT_EQ(ser_45d041(0, 0, 1), 0);
    EXPECT_EQ(chk_45db161(0), 0);
}

TEST_F(MemoryCards, Db161SplitsAWholePageOnASmallReader) {
    current(at45db161);
    cards.infoValue = 512;
    Bytes buffer(528);
    EXPECT_EQ(srd_45db161(0, 7, 0, 528, buffer.data()), 0);
    EXPECT_EQ(at45db161.transfers,
              (Transfers{readOf(2, 7L << 16, 264), readOf(2, 7L << 16 | 264, 264)}));
    at45db161.statusFor = [](const SimulatedCard::Transfer& t) {
        // The low 16 bits are the offset, so only the second half fails; the whole read must then
        // fail although the first half arrived.
        return (t.address & 0xFFFF) == 264 ? 0x45 : 0;
    };
    EXPECT_EQ(srd_45db161(0, 7, 0, 528, buffer.data()), -1);
    cards.infoValue = 768; // the value stays once fetched
    at45db161.statusFor = nullptr;
    at45db161.transfers.clear();
    EXPECT_EQ(srd_45db161(0, 7, 0, 300, buffer.data()), 0);
    // 300 bytes still go as 264 + 36, as on the small reader.
    EXPECT_EQ(at45db161.transfers.size(), 2u);
}

TEST_F(MemoryCards, ANewSessionAsksTheReaderForItsInformationAgain) {
    cards.infoValue = 512;
    Bytes buffer(264 * 3);
    EXPECT_EQ(srdp_45d041(0, 0, 3, buffer.data()), 0);
    EXPECT_EQ(at45d041.transfers.back().length, 396);
    // Another reader on the next session: a large one.
    ic_init(1, 115200);
    // Set after the session opens and yet used below: the query waits for the first call that
    // needs the value.
    cards.infoValue = 768;
    at45d041.transfers.clear();
    EXPECT_EQ(srdp_45d041(0, 0, 3, buffer.data()), 0);
    EXPECT_EQ(cards.infoQueries, 2);
    // Three pages are too few for the large reader's run of seven, so they go singly, where the
    // small reader took them as 2 x 396.
    EXPECT_EQ(at45d041.transfers.size(), 3u);
    EXPECT_EQ(at45d041.transfers.back().length, 264);
}
