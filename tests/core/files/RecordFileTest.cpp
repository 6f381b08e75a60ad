// Reading the record layouts: hand-made files, record counts, the older layouts, the oil column.
#include "core/files/RecordFile.h"
#include "core/files/NormaliseHeader.h"
#include "core/model/Session.h"
#include "support/FixtureFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// Reads the file into a fresh session and checks status and dropped bytes on the way. The defaults
// stand for a complete read, so a test names only what differs. The checks are non-fatal and the
// session is returned whatever the status, which lets a test look at what a refused read left in
// it.
std::unique_ptr<Session> read(const QString& path, DataFileKind kind,
                              ReadStatus expected = ReadStatus::Read, qint64 dropped = 0) {
    auto s = std::make_unique<Session>();
    const ReadResult result = readRecordFile(*s, path, kind);
    EXPECT_EQ(result.status, expected);
    EXPECT_EQ(result.droppedBytes, dropped);
    return s;
}

class Files : public testing::Test {
protected:
    QTemporaryDir dir;
    // Puts the bytes in the test's own temporary folder and returns the path. The QFile closes as
    // the function returns, so the content is flushed before the caller reads it.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // n records of a ".vrt" file, record k holding the time "kk:00".
    static QByteArray vrtRecords(int n) {
        QByteArray bytes;
        for (int k = 0; k < n; ++k) {
            RecordRow row;
            // The remainder keeps the hour at two digits, so times repeat every 100 records:
            // record 73 holds "73:00" and record 3300 holds "00:00".
            row.Time.setAscii(
                QStringLiteral("%1:00").arg(k % 100, 2, 10, QLatin1Char('0')).toStdString());
            // pack() is given no length, so the buffer must already be one whole 311-byte record.
            QByteArray rec(311, '\0');
            row.pack(rec.data());
            bytes += rec;
        }
        return bytes;
    }
};

// Only the last extension counts: "a.vrt..bin" contains ".vrt" and is still Other.
TEST(DataFileKinds, AreToldByTheExtensionInAnyCase) {
    const std::pair<const char*, DataFileKind> cases[] = {
        {"a.vrt", DataFileKind::Vrt},          {"A.VRT", DataFileKind::Vrt},
        {"a.Vrt", DataFileKind::Vrt},          {"b.vmk", DataFileKind::Vmk},
        {"c.VHN", DataFileKind::Vhn},          {"d.vwy", DataFileKind::Horizontal},
        {"e.ZPH", DataFileKind::SelfBalanced}, {"a.vrt..bin", DataFileKind::Other},
        {"notes.txt", DataFileKind::Other},
    };
    for (auto [name, kind] : cases)
        EXPECT_EQ(dataFileKind(QString::fromLatin1(name)), kind) << name;
}

TEST_F(Files, OnlyWholeRecordsAreReadAndTheRestIsCounted) {
    // 22703 is 73 * 311 and 26700 is 100 * 267. A remainder one byte short of a record, 310 or
    // 266, must not add to the count.
    EXPECT_EQ(recordCountOf(22703, 311), 73);
    EXPECT_EQ(recordCountOf(22703 + 310, 311), 73);
    EXPECT_EQ(recordCountOf(26700 + 266, 267), 100);

    // Cut inside the 75th record, past its half: the part is left out, never read as zeros.
    const QByteArray records = vrtRecords(75);
    // One byte over, just past half of 311, and one byte short of a record. A count that rounded
    // to the nearest would give 75 for the last two.
    for (const qint64 cut : {1, 156, 310}) {
        SCOPED_TRACE(cut);
        auto s = read(write("cut.vrt", records.left(74 * 311 + cut)), DataFileKind::Vrt,
                      ReadStatus::Read, cut);
        EXPECT_EQ(s->test.ReadingCount, 74);
        EXPECT_EQ(s->test.FileRowCount, 74);
        // Row 73 is the last whole record, so the cut must not disturb the record before it.
        EXPECT_EQ(s->test.RecordTable[73].Time.text(), u"73:00");
    }
    auto whole = read(write("whole.vrt", records), DataFileKind::Vrt);
    EXPECT_EQ(whole->test.ReadingCount, 75);
    auto vhn = read(write("cut.vhn", QByteArray(80 * 267 + 200, '\0')), DataFileKind::Vhn,
                    ReadStatus::Read, 200);
    EXPECT_EQ(vhn->test.ReadingCount, 80);
}

TEST_F(Files, AFileThatCannotBeReadSaysWhy) {
    const QString path = write("locked.vrt", vrtRecords(80));
    QFile::setPermissions(path, QFileDevice::Permissions{});
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running as root, which reads a file of mode 000 all the same";
    Session s;
    // Called directly because the read() helper does not hand back the reason.
    const ReadResult result = readRecordFile(s, path, DataFileKind::Vrt);
    EXPECT_EQ(result.status, ReadStatus::Unreadable);
    EXPECT_EQ(result.reason, u"没有权限");
}

// ReadingCount follows the file, 10 here, while FileRowCount does not fall below the 73 header
// rows. Rows 10 to 72 are therefore usable although no record filled them.
TEST_F(Files, AShortFileStillGivesTheHeaderRows) {
    auto s = read(write("short.vrt", vrtRecords(10)), DataFileKind::Vrt);
    EXPECT_EQ(s->test.ReadingCount, 10);
    EXPECT_EQ(s->test.FileRowCount, 73);
    EXPECT_EQ(s->test.RecordTable[9].Time.text(), u"09:00");
    // The first row past the file's end holds NUL bytes, not blanks.
    EXPECT_EQ(s->test.RecordTable[10].ItemA.view(), QByteArray(20, '\0'));
    EXPECT_EQ(s->test.RecordTable[72].Values[5], 0);
}

// The limit is 3301 records, rows 0 to 3300. One record more refuses the whole file instead of
// reading the part that fits.
TEST_F(Files, AFileLongerThanATestIsNotReadAtAll) {
    auto s = read(write("long.vrt", vrtRecords(3302)), DataFileKind::Vrt, ReadStatus::TooLong);
    // The file's first record holds "00:00", so "11111" shows that nothing from it reached the
    // table.
    EXPECT_TRUE(s->test.RecordTable[0].Time.is("11111"));
    auto full = read(write("full.vrt", vrtRecords(3301)), DataFileKind::Vrt);
    EXPECT_EQ(full->test.ReadingCount, 3301);
    EXPECT_EQ(full->test.RecordTable[3300].Time.text(), u"00:00");
}

TEST(HandMadeFiles, VrtWithTheOilColumn) {
    auto s = read(Fixtures + "slow-test.vrt", DataFileKind::Vrt);
    EXPECT_EQ(s->test.RecordLayout, Layout::VrtOil);
    EXPECT_EQ(s->test.ReadingCount, 73);
    EXPECT_TRUE(s->test.FirmwareExtras);
    const RecordRow& r = s->test.RecordTable[1];
    EXPECT_EQ(r.Time.text(), u"08:00");
    EXPECT_EQ(r.Values[Value::Load], 400);
    EXPECT_EQ(r.Values[Value::OilPressure], 4);
    // Exact comparison works because both sides are the same single-precision value; a double
    // literal 0.57 would not match.
    EXPECT_EQ(r.Values[Value::Gauge1 + 3], 0.57f);
    EXPECT_EQ(s->test.RecordTable[7].Status.byteAt(1), 0x40);
    EXPECT_EQ(headerText(s->test.RecordTable, 0, Field::C),
              QString::fromUtf8("某某大厦桩基检测工程"));
    EXPECT_EQ(headerText(s->test.RecordTable, 72, Field::C), QString::fromUtf8("JGJ106-2014慢速"));
}

TEST(HandMadeFiles, OlderLayoutsMapOntoTheCurrentRow) {
    auto vmk = read(Fixtures + "old-format.vmk", DataFileKind::Vmk);
    EXPECT_EQ(vmk->test.RecordLayout, Layout::Vmk);
    EXPECT_EQ(vmk->test.RecordTable[4].Values[Value::Load], 1000);
    EXPECT_EQ(vmk->test.RecordTable[5].Values[Value::Gauge1 + 3], 0.66f);
    EXPECT_EQ(vmk->test.RecordTable[5].Raw[5], 0.66f);
    EXPECT_EQ(vmk->test.RecordTable[5].Values[Value::OilPressure], 0); // not in the older record
    EXPECT_EQ(headerText(vmk->test.RecordTable, 13, Field::A),
              u""); // named afresh from the standard
    // The record is also kept in its older form, where the load sits at index 0 of Values instead
    // of at Value::Load.
    EXPECT_EQ(vmk->test.RecordTableVmk[4].Values[0], 1000);

    auto vhn = read(Fixtures + "integer-loads.vhn", DataFileKind::Vhn);
    EXPECT_EQ(vhn->test.RecordLayout, Layout::Vhn);
    EXPECT_EQ(vhn->test.RecordTable[4].Values[Value::Load], 1200);
    EXPECT_EQ(vhn->test.RecordTable[2].Values[Value::LsLoad], 1200);
    EXPECT_EQ(vhn->test.RecordTable[3].Values[Value::LsDisplacement], 2.5f);
    EXPECT_EQ(vhn->test.RecordTable[3].Status.text(), QString::fromUtf8("手动"));
    // Unlike the ".vmk" file above, whose cell at this place is empty after reading, this one has
    // a text here.
    EXPECT_EQ(headerText(vhn->test.RecordTable, 13, Field::A),
              QString::fromUtf8("单桩竖向抗压静载试验"));
}

// The cell is compared as a number with blanks ignored, so " 2 " and "2.0" both count as 2. The
// numbers 3 and 0 give the layout without the oil column; an empty cell or a word falls back to
// the one with it.
TEST_F(Files, SensorKindDecidesTheOilColumn) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"1", Layout::VrtOil},   {u"2", Layout::VrtOil},     {u" 2 ", Layout::VrtOil},
        {u"2.0", Layout::VrtOil}, {u"3", Layout::Vrt},        {u"0", Layout::Vrt},
        {u"", Layout::VrtOil},    {u"force", Layout::VrtOil},
    };
    for (auto [kind, layout] : cases) {
        RowTable t;
        setHeaderText(t, 12, Field::C, kind);
        // Exactly 73 records, so the header cell under test comes from the file and not from a
        // filled-in row.
        QByteArray bytes(73 * 311, '\0');
        for (int r = 0; r < 73; ++r) t[r].pack(bytes.data() + r * 311);
        auto s = read(write("k.vrt", bytes), DataFileKind::Vrt);
        EXPECT_EQ(s->test.RecordLayout, layout) << QString::fromUtf16(kind).toStdString();
        // Holds for the empty cell and "force" too: after reading, the cell must yield a number
        // whatever the file had there.
        EXPECT_TRUE(headerNumber(s->test.RecordTable, 12, Field::C).has_value());
    }
}

TEST_F(Files, FirmwareIsJudgedOnTheIdentificationAlone) {
    RowTable t;
    // Clears the whole field first, so that only NUL bytes follow the 15 characters copied in
    // below. The leading blanks and the NUL tail must not keep the identification from being
    // recognised.
    t[12].ItemE.bytes.fill('\0');
    const QByteArray id = "  VRT6K1 V2.3.0";
    std::copy(id.begin(), id.end(), t[12].ItemE.bytes.begin());
    QByteArray bytes(73 * 311, '\0');
    for (int r = 0; r < 73; ++r) t[r].pack(bytes.data() + r * 311);
    EXPECT_TRUE(read(write("f.vrt", bytes), DataFileKind::Vrt)->test.FirmwareExtras);
}

} // namespace
