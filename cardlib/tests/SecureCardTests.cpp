// The secure memory cards (AT88SC102, AT88SC1604/B, AT88SC153/1608) and the SLE4428 and SLE4442
// against cards held in the simulated reader: maps, pieces, codes, counters and settings.
#include "support/CardFixture.h"

namespace {

using Transfers = std::vector<SimulatedCard::Transfer>;

// Adds the transfer expected when a code or setting is presented to a card. The tests prepare a
// simulated card's memory or its replies, call a library function and compare the recorded
// transfers, whose order, addresses and sizes must match exactly.
class SecureCards : public CardFamilies {
protected:
    SimulatedCard::Transfer presentationOf(int function, long address, const Bytes& data) {
        return {function, Kind::Authenticate, address, static_cast<int>(data.size()), data};
    }
};

} // namespace

TEST_F(SecureCards, Sc102ZonesMapToOneAddressByte) {
    current(sc102);
    Bytes buffer(86);
    // Offset 60 of zone 1 is card address 82, so the zone starts at 22; 60 + 4 reaches its end at
    // 64, and one byte more is refused.
    EXPECT_EQ(srd_102(0, 1, 60, 4, buffer.data()), 0);
    // A one-byte read at the same address precedes the real one; the piece lists in later tests
    // begin with such a short transfer too.
    EXPECT_EQ(sc102.transfers, (Transfers{readOf(2, 82, 1), readOf(2, 82, 4)}));
    EXPECT_EQ(srd_102(0, 1, 60, 5, buffer.data()), -1);
    EXPECT_EQ(srd_102(0, 3, 0, 1, buffer.data()), -1);
    sc102.transfers.clear();
    EXPECT_EQ(ser_102(0, 0, 1, 2), -1); // odd address
    EXPECT_EQ(ser_102(0, 0, 2, 3), -1); // odd length
    EXPECT_EQ(ser_102(0, 0, 2, 4), 0);
    // Erasing works on even addresses and lengths, so here the leading transfer takes two bytes
    // instead of one.
    EXPECT_EQ(sc102.transfers, (Transfers{eraseOf(4, 2, 2), eraseOf(4, 2, 4)}));
}

TEST_F(SecureCards, Sc102CountersDecodeTheirBits) {
    current(sc102);
    struct Case {
        uint8_t high, low;
        short count;
    };
    // The count is the number of set bits in the upper half of the high byte: 0x3F gives 2 and
    // 0x1F gives 1. A low byte of 0xFE makes it 0 even with the high byte full.
    for (Case c : {Case{0xFF, 0xFF, 4}, Case{0x7F, 0xFF, 3}, Case{0x3F, 0xFF, 2},
                   Case{0x1F, 0xFF, 1}, Case{0x0F, 0xFF, 0}, Case{0xFF, 0xFE, 0}}) {
        sc102.memory[12] = c.high;
        sc102.memory[13] = c.low;
        // No counter yields -5, so a count that was never written shows up.
        short count = -5;
        EXPECT_EQ(rsct_102(0, &count), 0);
        EXPECT_EQ(count, c.count) << int(c.high) << " " << int(c.low);
    }
    current(at24c02);
    short count = -5;
    EXPECT_EQ(resct_102(0, 1, &count), -1);
    // The refused counter number must not have selected the AT88SC102.
    EXPECT_STREQ(g_szCurCardName, "AT24C02");
    std::fill(sc102.memory.begin() + 160, sc102.memory.begin() + 176, 0xFF);
    EXPECT_EQ(resct_102(0, 2, &count), 0);
    // Here every set bit counts: 16 bytes of 0xFF make 128.
    EXPECT_EQ(count, 128);
}

TEST_F(SecureCards, Sc102CodesAreAcceptedOnlyWithReplyFour) {
    current(sc102);
    const Bytes code{0x12, 0x34};
    sc102.presentationReplies[5] = {3};
    EXPECT_EQ(csc_102(0, 2, code.data()), -1);
    // The exchange itself went well; only the reply turned the code down, so g_Status stays 0
    // although the call fails.
    EXPECT_EQ(g_Status, 0);
    sc102.presentationReplies[5] = {4};
    EXPECT_EQ(csc_102(0, 2, code.data()), 0);
    EXPECT_EQ(sc102.transfers.back(), presentationOf(5, -1, code));
    EXPECT_EQ(cesc_102(0, 3, 6, code.data()), -1);
    EXPECT_EQ(fakefus_102(0, 2), -1);
    sc102.transfers.clear();
    EXPECT_EQ(psnl_102(0), 0);
    // This write goes out alone, without a shorter transfer ahead of it.
    EXPECT_EQ(sc102.transfers, (Transfers{writeOf(12, -1, {0})}));
}

TEST_F(SecureCards, Sc1604ZonesGoIn128BytePieces) {
    current(sc1604);
    sc1604.memory = counting(2048);
    Bytes buffer(300);
    EXPECT_EQ(srd_1604(0, 1, 0, 300, buffer.data()), 0);
    // Zone 1 starts at 27, and 300 bytes split into 128, 128 and 44, each piece starting where the
    // last one ended.
    EXPECT_EQ(sc1604.transfers, (Transfers{readOf(2, 27, 1), readOf(2, 27, 128),
                                           readOf(2, 155, 128), readOf(2, 283, 44)}));
    EXPECT_EQ(buffer, slice(sc1604.memory, 27, 300));
    sc1604.transfers.clear();
    EXPECT_EQ(srd_1604(0, 1, 0, 128, buffer.data()), 0);
    // Exactly 128 bytes must not leave an empty piece behind.
    EXPECT_EQ(sc1604.transfers, (Transfers{readOf(2, 27, 1), readOf(2, 27, 128)}));

    EXPECT_EQ(srd_1604b(0, 4, 400, 59, buffer.data()), 0);
    // Zone 4 of this card starts at 1581 and offset 400 leaves 59 bytes. On the plain AT88SC1604
    // the same zone number holds 258, so the limits must not be shared.
    EXPECT_EQ(sc1604b.transfers.back(), readOf(2, 1981, 59));
    EXPECT_EQ(srd_1604b(0, 4, 400, 60, buffer.data()), -1);
    EXPECT_EQ(srd_1604(0, 4, 0, 258, buffer.data()), 0);
    EXPECT_EQ(srd_1604(0, 4, 1, 258, buffer.data()), -1);
}

TEST_F(SecureCards, Sc1604CountersAndKeysFollowEachMap) {
    short count = -5;
    // Counter 2 is refused for this card but exists on the B card, where it is read from byte 541.
    EXPECT_EQ(rsct_1604(0, 2, &count), -1);
    sc1604b.memory[541] = 0x3F;
    EXPECT_EQ(rsct_1604b(0, 2, &count), 0);
    // The six low bits of 0x3F are set, which gives 6.
    EXPECT_EQ(count, 6);
    sc1604b.memory[541] = 0x05;
    count = -5;
    // The set bits of 0x05 have a gap between them, which is no valid count; the caller's variable
    // must then stay untouched.
    EXPECT_EQ(rsct_1604b(0, 2, &count), -1);
    EXPECT_EQ(count, -5);

    current(sc1604);
    const Bytes key{0xAB, 0xCD};
    EXPECT_EQ(cesc_1604(0, 0, 2, key.data()), -1);
    // Reply 8 accepts a key on these cards, where the AT88SC102 answers 4.
    sc1604.presentationReplies[5] = {8};
    EXPECT_EQ(cesc_1604(0, 3, 2, key.data()), 0);
    EXPECT_EQ(sc1604.transfers.back(), presentationOf(5, 49, key));
    sc1604b.presentationReplies[5] = {7};
    EXPECT_EQ(csc_1604b(0, 1, 2, key.data()), -1);

    current(at24c02);
    EXPECT_EQ(clrrd_1604(0, 0), -1);
    // Index 0 is refused before the card is selected.
    EXPECT_STREQ(g_szCurCardName, "AT24C02");
    sc1604.presentationReplies[9] = {0};
    EXPECT_EQ(clrrd_1604(0, 2), 0);
    // Index 2 travels twice: less one as the address and unchanged as the data. Reply 0 means
    // success here.
    EXPECT_EQ(sc1604.transfers.back(), presentationOf(9, 1, {2}));
}

TEST_F(SecureCards, Sc153And1608AddressTheirZonesAndPasswords) {
    current(sc153);
    Bytes buffer(256);
    EXPECT_EQ(srd_153(0, 2, 60, 4, buffer.data()), 0);
    // Zone 2 starts at 2 * 64 = 128, so offset 60 is address 188 and four bytes fill the zone.
    EXPECT_EQ(sc153.transfers, (Transfers{readOf(2, 188, 1), readOf(2, 188, 4)}));
    EXPECT_EQ(srd_153(0, 2, 60, 5, buffer.data()), -1);
    EXPECT_EQ(rcfg_153(0, 48, 16, buffer.data()), 0);
    // The configuration area follows the zones at 192, and 192 + 48 = 240.
    EXPECT_EQ(sc153.transfers.back(), readOf(2, 240, 16));
    EXPECT_EQ(srd_1608(0, 7, 0, 256, buffer.data()), 0);
    // Zone 7 starts at 7 * 256 = 1792, and its 256 bytes go in one transfer, not in pieces of 128.
    EXPECT_EQ(sc1608.transfers, (Transfers{readOf(2, 1792, 1), readOf(2, 1792, 256)}));
    EXPECT_EQ(rcfg_1608(0, 100, 28, buffer.data()), 0);
    EXPECT_EQ(rcfg_1608(0, 100, 29, buffer.data()), -1);
    sc1608.transfers.clear();
    EXPECT_EQ(rrsc_1608(0, 7, 3, buffer.data()), 0);
    EXPECT_EQ(sc1608.transfers, (Transfers{readOf(9, 125, 3), readOf(9, 125, 3)}));

    const Bytes password{1, 2, 3};
    sc153.presentationReplies[4] = {8};
    EXPECT_EQ(crsc_153(0, 5, 3, password.data()), -1);
    // The password number 5 goes into the high byte of the address.
    EXPECT_EQ(sc153.transfers.back(), presentationOf(4, 0x0501, password));
    // The two cards read the replies the opposite way: 9 accepts and 8 refuses on the AT88SC153,
    // the reverse on the AT88SC1608.
    sc153.presentationReplies[4] = {9};
    EXPECT_EQ(crsc_153(0, 5, 3, password.data()), 0);
    EXPECT_EQ(wrsc_153(0, 5, 3, password.data()), -1);
    sc1608.presentationReplies[4] = {8};
    EXPECT_EQ(crsc_1608(0, 1, 3, password.data()), 0);
    sc1608.presentationReplies[4] = {9};
    EXPECT_EQ(crsc_1608(0, 1, 3, password.data()), -1);
}

TEST_F(SecureCards, Sc153CountersAndSettingsReplies) {
    short count = -5;
    // Only the upper half of the byte counts: 0xF0 gives 4 and 0x0F gives 0.
    sc153.memory[244] = 0xF0;
    EXPECT_EQ(rrsct_153(0, 0, &count), 0);
    EXPECT_EQ(count, 4);
    sc153.memory[244] = 0x0F;
    EXPECT_EQ(rrsct_153(0, 0, &count), 0);
    EXPECT_EQ(count, 0);

    current(sc153);
    EXPECT_EQ(setpswnums_153(0, 6), -1);
    EXPECT_EQ(setpswnums_153(0, 4), 0);
    EXPECT_EQ(sc153.transfers.back(), presentationOf(7, 4, {1}));
    EXPECT_EQ(pswto_153(0, 0, 2), -1);
    EXPECT_EQ(pswto_1608(0, 3, 7), 0);
    EXPECT_EQ(sc1608.transfers.back(), presentationOf(7, 3, {7}));
    sc1608.presentationReplies[6] = {1};
    EXPECT_EQ(wrprotect_1608(0, 7, 1), -1);
    // The transfer was made; the call fails because of the reply 1.
    EXPECT_EQ(sc1608.transfers.back(), presentationOf(6, 0x0701, {1}));
}

TEST_F(SecureCards, Sle4428MemoryPiecesAndProtectionBits) {
    current(at24c02);
    Bytes buffer(300);
    // 1000 + 25 runs one byte past the 1024 of the card.
    EXPECT_EQ(srd_4428(0, 1000, 25, buffer.data()), -1);
    EXPECT_STREQ(g_szCurCardName, "SLE4428"); // refused after the selection
    EXPECT_EQ(srd_4428(0, 1000, 24, buffer.data()), 0);
    sle4428.transfers.clear();
    Bytes data = counting(300);
    EXPECT_EQ(swr_4428(0, 0, 300, data.data()), 0);
    EXPECT_EQ(
        sle4428.transfers,
        (Transfers{writeOf(2, 0, slice(data, 0, 1)), writeOf(2, 0, slice(data, 0, 128)),
                   writeOf(2, 128, slice(data, 128, 128)), writeOf(2, 256, slice(data, 256, 44))}));

    sle4428.transfers.clear();
    Bytes pairs(200);
    EXPECT_EQ(rdwpb_4428(0, 0, 100, pairs.data()), 0);
    // Each address yields two bytes, its value and its protection state, so a 128-byte piece
    // covers 64 addresses and the next starts at 64 with the remaining 72 bytes.
    EXPECT_EQ(sle4428.transfers,
              (Transfers{readOf(4, 0, 2), readOf(4, 0, 128), readOf(4, 64, 72)}));
    sle4428.memory[0] = 0xAA;
    sle4428.memory[1] = 1;
    sle4428.memory[2] = 0xBB;
    sle4428.memory[3] = 0;
    EXPECT_EQ(rdwpb_4428(0, 0, 2, pairs.data()), 0);
    // A state of 1 is handed to the caller as 0xFF, while 0 stays 0.
    EXPECT_EQ(slice(pairs, 0, 4), (Bytes{0xAA, 0xFF, 0xBB, 0}));

    current(at24c02);
    EXPECT_EQ(csc_4428(0, 3, data.data()), -1);
    EXPECT_STREQ(g_szCurCardName, "AT24C02");
    short count = -5;
    sle4428.memory[1021] = 0xE0;
    EXPECT_EQ(rsct_4428(0, &count), 0);
    EXPECT_EQ(count, 3);
    sle4428.memory[1021] = 0x70;
    EXPECT_EQ(rsct_4428(0, &count), 0);
    // Bits count from the top down to the first clear one: 0xE0 gives 3, but 0x70 gives 0 because
    // its highest bit is clear.
    EXPECT_EQ(count, 0);
}

TEST_F(SecureCards, Sle4442MemoryProtectionAreaAndSecurityBytes) {
    current(at24c02);
    Bytes buffer(300, 0xEE);
    EXPECT_EQ(srd_4442(0, 256, 1, buffer.data()), -1);
    EXPECT_EQ(srd_4442(0, 0, -1, buffer.data()), -1);
    // 31 + 2 passes the end of the 32-byte protection area.
    EXPECT_EQ(pwr_4442(0, 31, 2, buffer.data()), -1);
    // An empty transfer must still start at a byte of its zone.
    EXPECT_EQ(srd_4442(0, 256, 0, buffer.data()), -1);
    EXPECT_EQ(swr_4442(0, 256, 0, buffer.data()), -1);
    EXPECT_EQ(pwr_4442(0, 32, 0, buffer.data()), -1);
    EXPECT_STREQ(g_szCurCardName, "AT24C02");
    EXPECT_TRUE(sle4442.transfers.empty());
    EXPECT_EQ(srd_4442(0, 255, 1, buffer.data()), 0);

    sle4442.transfers.clear();
    Bytes data = counting(22);
    EXPECT_EQ(pwr_4442(0, 10, 22, data.data()), 0);
    // Pieces are 16 bytes here: the first covers 10 to 25, and the six left from 26 end exactly at
    // the limit of 32.
    EXPECT_EQ(sle4442.transfers,
              (Transfers{writeOf(5, 10, slice(data, 0, 1)), writeOf(5, 10, slice(data, 0, 16)),
                         writeOf(5, 26, slice(data, 16, 6))}));

    short count = -5;
    // The count is the number of set bits among the lowest three, so 0x05 gives 2 in spite of its
    // gap and 0xF8 gives 0.
    for (auto [first, expected] : {std::pair{0x05, 2}, std::pair{0x07, 3}, std::pair{0xF8, 0}}) {
        sle4442.memory[0] = static_cast<uint8_t>(first);
        EXPECT_EQ(rsct_4442(0, &count), 0);
        EXPECT_EQ(count, expected);
    }
    sle4442.memory[1] = 0x11;
    sle4442.memory[2] = 0x22;
    sle4442.memory[3] = 0x33;
    std::fill(buffer.begin(), buffer.end(), 0xEE);
    EXPECT_EQ(rsc_4442(0, 1, buffer.data()), 0);
    // The code is bytes 1 to 3, without the counter in byte 0; the untouched 0xEE shows that no
    // fourth byte was written.
    EXPECT_EQ(slice(buffer, 0, 4), (Bytes{0x11, 0x22, 0x33, 0xEE}));
}
