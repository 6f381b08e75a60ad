// The horizontal rows' records: every field at its offset in the 116-byte record and in the older
// 112-byte one, read from bytes laid out here by hand and written back to the same bytes.
#include "core/model/RecordRowSP.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstring>

using namespace vrt;

namespace {

void put32(QByteArray& b, int at, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) b[at + i] = char((u >> (8 * i)) & 0xff);
}

void putText(QByteArray& b, int at, const char* text) {
    std::memcpy(b.data() + at, text, std::strlen(text));
}

// A record with a value of its own in every field; `withOil` lays out the 116-byte record.
QByteArray handMadeRecord(bool withOil) {
    const int shift = withOil ? 0 : -4;
    QByteArray b(withOil ? 116 : 112, ' ');
    putText(b, 0, "09:42");
    put32(b, 10, 120.5f);
    if (withOil) put32(b, 14, 6.25f);
    b[18 + shift] = char(0xfe); // cycle -2: a signed 16-bit number
    b[19 + shift] = char(0xff);
    for (int g = 0; g < 8; ++g) put32(b, 20 + shift + 4 * g, 0.5f + g);
    putText(b, 52 + shift, "spare");
    put32(b, 72 + shift, 3.0f);
    putText(b, 76 + shift, "\xb9\xa4\xb3\xcc"); // "工程" in GBK
    return b;
}

} // namespace

TEST(RecordRowSP, BothRecordsReadEveryFieldAtItsOffset) {
    for (const bool withOil : {true, false}) {
        SCOPED_TRACE(withOil ? "116 bytes" : "112 bytes");
        const QByteArray bytes = handMadeRecord(withOil);
        const RecordRowSP row = withOil ? RecordRowSP::unpack(bytes.constData())
                                        : RecordRowSP::unpackOld(bytes.constData());
        EXPECT_EQ(row.Time.text(), u"09:42");
        EXPECT_EQ(row.Load, 120.5f);
        EXPECT_EQ(row.OilPressure, withOil ? 6.25f : 0.0f);
        EXPECT_EQ(row.Cycle, -2);
        for (int g = 0; g < 8; ++g) EXPECT_EQ(row.Gauges[std::size_t(g)], 0.5f + g) << g;
        EXPECT_EQ(row.Text1.text(), u"spare");
        EXPECT_EQ(row.Number, 3.0f);
        EXPECT_EQ(row.Text2.text(), u"工程");
        if (withOil) {
            QByteArray packed(116, '\0');
            row.pack(packed.data());
            EXPECT_EQ(packed, bytes);
        }
    }
}

TEST(RecordRowSP, AnOlderRecordIsWrittenAsTheCurrentOne) {
    const RecordRowSP row = RecordRowSP::unpackOld(handMadeRecord(false).constData());
    QByteArray packed(116, '\0');
    row.pack(packed.data());
    QByteArray expected = handMadeRecord(true);
    put32(expected, 14, 0.0f); // no oil pressure in the older record
    EXPECT_EQ(packed, expected);
}
