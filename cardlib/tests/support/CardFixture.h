// A reader holding every card family the library serves, over the in-process USB link.
#pragma once

#include "CardSelection.h"
#include "Frames.h"
#include "Link.h"
#include "cardvane.h"
#include "support/DataFolder.h"
#include "support/SimulatedCard.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

inline std::ostream& operator<<(std::ostream& out, const SimulatedCard::Transfer& t) {
    return out << "{function " << t.function << " kind " << static_cast<int>(t.kind) << " at "
               << t.address << " length " << t.length << "}";
}

class CardFamilies : public ::testing::Test {
protected:
    using Kind = SimulatedCard::Kind;
    using F = SimulatedCard::Function;

    static std::vector<F> plain(int width) {
        return {{1, Kind::Check, 0}, {2, Kind::Read, width}, {3, Kind::Write, width}};
    }

    SimulatedCard at24c01a{"AT24C01A", 0x50, plain(2), 128};
    SimulatedCard at24c02{"AT24C02", 0x51, plain(2), 256};
    SimulatedCard at24c16{"AT24C16", 0x52, plain(2), 2048};
    SimulatedCard at24c32{"AT24C32", 0x53, plain(2), 4096};
    SimulatedCard at24c64{"AT24C64", 0x54, plain(2), 8192};
    SimulatedCard at45d041{"AT45D041",
                           0x55,
                           {{1, Kind::Check, 0},
                            {2, Kind::Read, 4},
                            {3, Kind::Write, 4},
                            {4, Kind::Erase, 2},
                            {6, Kind::Read, 4},
                            {7, Kind::Read, 4},
                            {8, Kind::Write, 4},
                            {9, Kind::Write, 4}},
                           16};
    SimulatedCard at45db161{
        "AT45DB161",
        0x56,
        {{1, Kind::Check, 0}, {2, Kind::Read, 4}, {3, Kind::Write, 4}, {4, Kind::Erase, 2}},
        16};
    SimulatedCard sc102{"AT88SC102",
                        0x57,
                        {{1, Kind::Check, 0},
                         {2, Kind::Read, 1},
                         {3, Kind::Write, 1},
                         {4, Kind::Erase, 1},
                         {5, Kind::Authenticate, 0},
                         {6, Kind::Authenticate, 0},
                         {7, Kind::Authenticate, 0},
                         {8, Kind::Authenticate, 0},
                         {9, Kind::Authenticate, 0},
                         {10, Kind::Authenticate, 0},
                         {11, Kind::Write, 0},
                         {12, Kind::Write, 0},
                         {13, Kind::Write, 0},
                         {14, Kind::Write, 0}},
                        256};
    static std::vector<F> sc1604Functions() {
        return {{1, Kind::Check, 0},        {2, Kind::Read, 2},         {3, Kind::Write, 2},
                {4, Kind::Erase, 2},        {5, Kind::Authenticate, 2}, {6, Kind::Authenticate, 2},
                {7, Kind::Write, 0},        {8, Kind::Write, 0},        {9, Kind::Authenticate, 1},
                {10, Kind::Authenticate, 1}};
    }
    SimulatedCard sc1604{"AT88SC1604", 0x58, sc1604Functions(), 2048};
    SimulatedCard sc1604b{"AT88SC1604B", 0x59, sc1604Functions(), 2048};
    static std::vector<F> pwFunctions(int width, int fuseWidth) {
        return {{1, Kind::Check, 0},        {2, Kind::Read, width},     {3, Kind::Write, width},
                {4, Kind::Authenticate, 2}, {5, Kind::Authenticate, 2}, {6, Kind::Authenticate, 2},
                {7, Kind::Authenticate, 1}, {8, Kind::Read, 0},         {9, Kind::Read, fuseWidth},
                {10, Kind::Write, 0}};
    }
    SimulatedCard sc153{"AT88SC153", 0x5A, pwFunctions(1, 0), 256};
    SimulatedCard sc1608{"AT88SC1608", 0x5B, pwFunctions(2, 2), 2048};
    SimulatedCard sle4428{"SLE4428",
                          0x5C,
                          {{1, Kind::Check, 0},
                           {2, Kind::Write, 2},
                           {3, Kind::Read, 2},
                           {4, Kind::Read, 2},
                           {5, Kind::Write, 2},
                           {6, Kind::Write, 2},
                           {7, Kind::Authenticate, 0},
                           {8, Kind::Authenticate, 0}},
                          1024};
    SimulatedCard sle4442{"SLE4442",
                          0x5D,
                          {{1, Kind::Check, 0},
                           {2, Kind::Write, 1},
                           {3, Kind::Read, 1},
                           {4, Kind::Read, 1},
                           {5, Kind::Write, 1},
                           {6, Kind::Read, 0},
                           {7, Kind::Authenticate, 0},
                           {8, Kind::Authenticate, 0}},
                          256};
    CardReaderHandler cards{{&at24c01a, &at24c02, &at24c16, &at24c32, &at24c64, &at45d041,
                             &at45db161, &sc102, &sc1604, &sc1604b, &sc153, &sc1608, &sle4428,
                             &sle4442}};

    void SetUp() override {
        g_ConnectType = LinkUsb;
        g_ProtocolType = 1;
        g_IPnumber = 1;
        ownAddress = SimulatedReader::HostAddress;
        readerAddress = 0;
        initFrameHeaders();
        g_Status = 0;
        codeLoaded = false;
        forgetReaderInfo();
        reader = std::make_unique<SimulatedReader>(SimulatedReader::Protocol::Framed);
        usb = std::make_unique<InProcessUsb>(*reader);
        reader->setHandler(cards.handler());
        folder.write("c.hex", hexRecord(0x2000, "code") + hexRecord(0, "", 1));
        ASSERT_EQ(folder.openDefinitions(cards.definitions()), 0);
        gen_SetCurCardName("");
    }

    void TearDown() override {
        usb.reset();
        readerAddress = 0;
        codeLoaded = false;
        forgetReaderInfo();
        gen_SetCurCardName("");
    }

    // Makes name current with its code loaded, and forgets what went before.
    void current(SimulatedCard& card) {
        ASSERT_EQ(selectCard(card.name().c_str()), 0);
        card.transfers.clear();
        cards.downloads = 0;
    }

    std::unique_ptr<SimulatedReader> reader;
    std::unique_ptr<InProcessUsb> usb;
    DataFolder folder;
};

inline Bytes counting(size_t length, uint8_t first = 1) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(first + i * 7);
    return bytes;
}

inline Bytes slice(const Bytes& bytes, size_t from, size_t count) {
    return Bytes(bytes.begin() + static_cast<long>(from),
                 bytes.begin() + static_cast<long>(from + count));
}
