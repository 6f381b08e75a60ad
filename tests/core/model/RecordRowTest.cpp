// Packing of the 311-byte and 267-byte records, checked against bytes laid out by hand.
#include "core/model/RecordRow.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vrt;

namespace {

// Copies only the bytes given, with no terminator and no padding, so the rest of a field keeps the
// blanks the record was filled with. Nothing checks the bounds: offset plus length must stay
// within the record.
void put(QByteArray& rec, int offset, QByteArrayView b) {
    std::memcpy(rec.data() + offset, b.data(), b.size());
}
// Takes the bit pattern, not a number, so that one helper lays out both singles and integers. The
// lowest byte goes first whatever the host's own order: 0x44960000 is stored as 00 00 96 44.
void putLe(QByteArray& rec, int offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) rec[offset + i] = static_cast<char>(v >> (8 * i));
}
QByteArray gbk(const char* utf8) {
    return encodeGbk(QString::fromUtf8(utf8));
}

// A ".vrt" record as the instrument lays it out: texts padded with blanks, singles
// little-endian, Chinese text in ItemC and flag bytes >= 0x80 in Status.
QByteArray vrtFixture() {
    QByteArray rec(311, ' ');
    put(rec, 0, "08:05");
    // The record starts as blanks, and four blanks read as a single are 0x20202020, which is not
    // zero, so the numbers have to be cleared before some of them are set.
    for (int k = 0; k < 18; ++k) putLe(rec, 5 + 4 * k, 0);
    putLe(rec, 5, 0x44960000);  // Values[0] = 1200.0
    putLe(rec, 9, 0x40400000);  // Values[1] = 3.0 (oil pressure)
    putLe(rec, 13, 0x3fc00000); // Values[2] = 1.5 (gauge 1#)
    putLe(rec, 61, 0xbf800000); // Values[14] = -1.0
    putLe(rec, 73, 0x44960000); // Values[17] = 1200.0
    put(rec, 77, "120  ");
    put(rec, 82, gbk("工程名称:"));
    put(rec, 122, gbk("某某大厦桩基检测"));
    put(rec, 182, "2.0.7");
    put(rec, 202, "08:05");
    for (int k = 0; k < 16; ++k) putLe(rec, 207 + 4 * k, 0);
    putLe(rec, 207 + 60, 0x42c80000); // Raw[15] = 100.0
    put(rec, 271, "VRT7K2CS 2.3.0");
    const char status[] = {'\x40', 'A', '\x81', '\xff', '\x00', '\x01', '\x80', '\xfe'};
    // The size is passed because the flags hold a zero byte in fifth place, where a view made from
    // a plain C string would end. The eight bytes leave the last twelve of the record blank.
    put(rec, 291, QByteArrayView(status, sizeof status));
    return rec;
}

TEST(RecordRow, ReadsEveryFieldAtItsOffsetAndWritesTheSameBytes) {
    const QByteArray rec = vrtFixture();
    const RecordRow row = RecordRow::unpack(rec.constData());
    EXPECT_EQ(row.Time.text(), u"08:05");
    EXPECT_EQ(row.Values[Value::Load], 1200.0f);
    EXPECT_EQ(row.Values[Value::OilPressure], 3.0f);
    EXPECT_EQ(row.Values[Value::Gauge1], 1.5f);
    EXPECT_EQ(row.Values[Value::Spare], -1.0f);
    EXPECT_EQ(row.Values[Value::LsLoad], 1200.0f);
    EXPECT_EQ(row.LsTime.text(), u"120");
    EXPECT_EQ(row.ItemA.text(), QString::fromUtf8("工程名称:"));
    EXPECT_EQ(row.ItemC.text(), QString::fromUtf8("某某大厦桩基检测"));
    EXPECT_EQ(row.ItemD.text(), u"2.0.7");
    EXPECT_EQ(row.Raw[15], 100.0f);
    EXPECT_EQ(row.ItemE.text(), u"VRT7K2CS 2.3.0");
    // byteAt counts from 1: byte 3 is the third flag, 0x81. Flags of 0x80 and above must come back
    // as positive numbers, not sign-extended.
    EXPECT_EQ(row.Status.byteAt(1), 0x40);
    EXPECT_EQ(row.Status.byteAt(3), 0x81);
    EXPECT_EQ(row.Status.byteAt(4), 0xff);
    EXPECT_EQ(row.Status.byteAt(7), 0x80);

    // Filled with NULs where the fixture has blanks, so that a byte pack() fails to write shows up
    // as a difference.
    QByteArray out(311, '\0');
    row.pack(out.data());
    EXPECT_EQ(out, rec);
}

TEST(RecordRow, TextsLongerThanTheirFieldAreCutOnAWholeCharacter) {
    RecordRow row;
    row.ItemA.setText(QString::fromUtf8("一二三四五六七八九十甲")); // 22 bytes into 20
    QByteArray out(311, '\0');
    row.pack(out.data());
    EXPECT_EQ(out.mid(82, 20), gbk("一二三四五六七八九十"));
    row.ItemA.setText(
        QString::fromUtf8("a一二三四五六七八九十")); // 21 bytes: the last is dropped whole
    // Packed over the previous result on purpose: "a" and nine characters take 19 bytes, half of
    // the tenth would fit, and byte 20 must become a blank instead of keeping what the first pack
    // left there.
    row.pack(out.data());
    EXPECT_EQ(out.mid(82, 20), gbk("a一二三四五六七八九") + ' ');
}

// A 267-byte record: the load, load-settlement load and raw load are integers in ".vhn".
QByteArray oldFixture(bool vhn) {
    QByteArray rec(267, ' ');
    put(rec, 0, "--:--");
    putLe(rec, 5, vhn ? 2000u : 0x44fa0000u); // load 2000
    // Only the first and the last of the twelve gauges get a value, 1.0 and 2.0, so that a shift
    // by one place at either end is noticed.
    for (int k = 1; k <= 12; ++k)
        putLe(rec, 5 + 4 * k, 0x3f800000u * (k == 1) + 0x40000000u * (k == 12));
    putLe(rec, 57, 0x41200000u);               // load-settlement displacement 10.0
    putLe(rec, 61, vhn ? 1500u : 0x44bb8000u); // load-settlement load 1500
    put(rec, 65, "30   ");
    put(rec, 110, gbk("单桩竖向"));
    put(rec, 170, "08:30");
    // Both patterns mean -1000, one in two's complement and one as a single; a reader taking the
    // integer as unsigned would give a number above four thousand million.
    putLe(rec, 175, vhn ? 0xfffffc18u : 0xc47a0000u); // raw load -1000
    for (int k = 1; k <= 12; ++k) putLe(rec, 175 + 4 * k, k == 12 ? 0x40400000u : 0u);
    put(rec, 227, "E-item");
    put(rec, 247, gbk("手动"));
    return rec;
}

TEST(RecordRowOld, BothOlderLayoutsRoundTripAndMapOntoTheCurrentRow) {
    for (const OldLayout layout : {OldLayout::Vmk, OldLayout::Vhn}) {
        SCOPED_TRACE(layout == OldLayout::Vhn ? "vhn" : "vmk");
        const QByteArray rec = oldFixture(layout == OldLayout::Vhn);
        const RecordRowOld old = RecordRowOld::unpack(rec.constData(), layout);
        QByteArray out(267, '\0');
        old.pack(out.data(), layout);
        EXPECT_EQ(out, rec);

        const RecordRow row = old.toRecordRow();
        // The current row has the oil pressure between the load and the gauges, so the older
        // values 1 to 12 move up by one, and the raw values do the same: older Raw[12], 3.0,
        // arrives in Raw[13]. The places opened in between read 0.
        EXPECT_EQ(row.Values[Value::Load], 2000.0f);
        EXPECT_EQ(row.Values[Value::Gauge1], 1.0f);
        EXPECT_EQ(row.Values[Value::Gauge1 + 11], 2.0f);
        EXPECT_EQ(row.Values[Value::LsDisplacement], 10.0f);
        EXPECT_EQ(row.Values[Value::LsLoad], 1500.0f);
        EXPECT_EQ(row.Raw[0], -1000.0f);
        EXPECT_EQ(row.Raw[13], 3.0f);
        EXPECT_EQ(row.Values[Value::OilPressure], 0.0f);
        EXPECT_EQ(row.Raw[1], 0.0f);
        EXPECT_TRUE(row.ItemD.is(""));
        EXPECT_EQ(row.ItemC.text(), QString::fromUtf8("单桩竖向"));
        EXPECT_EQ(row.Status.text(), QString::fromUtf8("手动"));
        // What the row holds maps back; the whole numbers read stay with the file's own row.
        RecordRowOld held = old;
        held.Wholes = {};
        held.WholesRead = false;
        EXPECT_EQ(RecordRowOld::fromRecordRow(row), held);
        EXPECT_EQ(old.WholesRead, layout == OldLayout::Vhn);
        // Only ".vhn" stores integers, so only there are they kept, in the order load,
        // load-settlement load, raw load.
        if (old.WholesRead) {
            EXPECT_EQ(old.Wholes, (std::array<std::int32_t, 3>{2000, 1500, -1000}));
        }
    }
}

// 1999.5 and 1998.5 tell the rounding modes apart: to even they give 2000 and 1998, while rounding
// halves upwards would give 2000 and 1999. 7.4 is no half and goes to the nearest.
TEST(RecordRowOld, VhnWholeNumbersRoundHalvesToEven) {
    RecordRowOld row;
    const std::pair<float, std::int32_t> cases[] = {
        {1999.5f, 2000}, {1998.5f, 1998}, {-2.5f, -2}, {7.4f, 7}};
    for (auto [value, whole] : cases) {
        // These are the three fields ".vhn" holds as integers; setting them together checks each
        // with one pack.
        row.Values[0] = row.Values[14] = row.Raw[0] = value;
        QByteArray out(267, '\0');
        row.pack(out.data(), OldLayout::Vhn);
        const RecordRowOld back = RecordRowOld::unpack(out.constData(), OldLayout::Vhn);
        EXPECT_EQ(back.Values[0], static_cast<float>(whole)) << value;
        EXPECT_EQ(back.Values[14], static_cast<float>(whole)) << value;
        EXPECT_EQ(back.Raw[0], static_cast<float>(whole)) << value;
    }
}

TEST(RecordRowOld, FieldsTheOlderRowLacksDoNotSurviveTheRoundTrip) {
    RecordRow row;
    row.Values[Value::OilPressure] = 5;
    row.Values[Value::Spare] = 6;
    row.Values[Value::Stroke] = 7;
    row.Raw[14] = 8;
    row.ItemD.setText(u"2.0.7");
    // Going through the older row and back leaves these fields at their empty values, so a current
    // row converted this way loses them.
    const RecordRow back = RecordRowOld::fromRecordRow(row).toRecordRow();
    EXPECT_EQ(back.Values[Value::OilPressure], 0);
    EXPECT_EQ(back.Values[Value::Spare], 0);
    EXPECT_EQ(back.Values[Value::Stroke], 0);
    EXPECT_EQ(back.Raw[14], 0);
    EXPECT_TRUE(back.ItemD.is(""));
}

} // namespace
