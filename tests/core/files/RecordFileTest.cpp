// Reading the record layouts: hand-made files, record counts, the older layouts, the oil column.
#include "core/files/RecordFile.h"
#include "core/files/NormaliseHeader.h"
#include "core/model/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

const QString Fixtures = QStringLiteral(VRT_FIXTURES "/files/");

std::unique_ptr<Session> read(const QString& path, DataFileKind kind,
                              ReadStatus expected = ReadStatus::Read) {
    auto s = std::make_unique<Session>();
    EXPECT_EQ(readRecordFile(*s, path, kind), expected);
    return s;
}

class Files : public testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // n records of a ".vrt" file, record k holding the time "kk:00".
    static QByteArray vrtRecords(int n) {
        QByteArray bytes;
        for (int k = 0; k < n; ++k) {
            RecordRow row;
            row.Time.setAscii(
                QStringLiteral("%1:00").arg(k % 100, 2, 10, QLatin1Char('0')).toStdString());
            QByteArray rec(311, '\0');
            row.pack(rec.data());
            bytes += rec;
        }
        return bytes;
    }
};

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

TEST_F(Files, RecordCountRoundsToTheNearestRecord) {
    EXPECT_EQ(recordCountOf(22703, 311), 73);
    EXPECT_EQ(recordCountOf(22703 + 155, 311), 73);
    EXPECT_EQ(recordCountOf(22703 + 156, 311), 74);
    EXPECT_EQ(recordCountOf(26700 + 133, 267), 100);
    EXPECT_EQ(recordCountOf(26700 + 134, 267), 101);

    QByteArray bytes = vrtRecords(73) + vrtRecords(1).left(156);
    auto s = read(write("a.vrt", bytes), DataFileKind::Vrt);
    EXPECT_EQ(s->test.ReadingCount, 74);
    EXPECT_EQ(s->test.FileRowCount, 74);
    EXPECT_EQ(s->test.RecordTable[73].Time.text(), u"00:00");
    EXPECT_EQ(s->test.RecordTable[73].Values[0], 0); // the missing bytes read as zeros
    EXPECT_EQ(s->test.RecordTable[73].Status.view(), QByteArray(20, '\0'));
}

TEST_F(Files, AShortFileStillGivesTheHeaderRows) {
    auto s = read(write("short.vrt", vrtRecords(10)), DataFileKind::Vrt);
    EXPECT_EQ(s->test.ReadingCount, 10);
    EXPECT_EQ(s->test.FileRowCount, 73);
    EXPECT_EQ(s->test.RecordTable[9].Time.text(), u"09:00");
    EXPECT_EQ(s->test.RecordTable[10].ItemA.view(), QByteArray(20, '\0'));
    EXPECT_EQ(s->test.RecordTable[72].Values[5], 0);
}

TEST_F(Files, AFileLongerThanATestIsNotReadAtAll) {
    auto s = read(write("long.vrt", vrtRecords(3302)), DataFileKind::Vrt, ReadStatus::TooLong);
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
    EXPECT_EQ(r.Values[Value::Gauge1 + 3], 0.57f);
    EXPECT_EQ(s->test.RecordTable[7].Status.byteAt(1), 0x40);
    EXPECT_EQ(headerText(s->test.RecordTable, 0, Field::C), QString::fromUtf8("某某大厦桩基检测工程"));
    EXPECT_EQ(headerText(s->test.RecordTable, 72, Field::C), QString::fromUtf8("JGJ106-2014慢速"));
}

TEST(HandMadeFiles, OlderLayoutsMapOntoTheCurrentRow) {
    auto vmk = read(Fixtures + "old-format.vmk", DataFileKind::Vmk);
    EXPECT_EQ(vmk->test.RecordLayout, Layout::Vmk);
    EXPECT_EQ(vmk->test.RecordTable[4].Values[Value::Load], 1000);
    EXPECT_EQ(vmk->test.RecordTable[5].Values[Value::Gauge1 + 3], 0.66f);
    EXPECT_EQ(vmk->test.RecordTable[5].Raw[5], 0.66f);
    EXPECT_EQ(vmk->test.RecordTable[5].Values[Value::OilPressure], 0); // not in the older record
    EXPECT_EQ(headerText(vmk->test.RecordTable, 13, Field::A), u"");   // named afresh from the standard
    EXPECT_EQ(vmk->test.RecordTableVmk[4].Values[0], 1000);

    auto vhn = read(Fixtures + "integer-loads.vhn", DataFileKind::Vhn);
    EXPECT_EQ(vhn->test.RecordLayout, Layout::Vhn);
    EXPECT_EQ(vhn->test.RecordTable[4].Values[Value::Load], 1200);
    EXPECT_EQ(vhn->test.RecordTable[2].Values[Value::LsLoad], 1200);
    EXPECT_EQ(vhn->test.RecordTable[3].Values[Value::LsDisplacement], 2.5f);
    EXPECT_EQ(vhn->test.RecordTable[3].Status.text(), QString::fromUtf8("手动"));
    EXPECT_EQ(headerText(vhn->test.RecordTable, 13, Field::A),
              QString::fromUtf8("单桩竖向抗压静载试验"));
}

TEST_F(Files, SensorKindDecidesTheOilColumn) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"1", Layout::VrtOil},   {u"2", Layout::VrtOil},     {u" 2 ", Layout::VrtOil},
        {u"2.0", Layout::VrtOil}, {u"3", Layout::Vrt},        {u"0", Layout::Vrt},
        {u"", Layout::VrtOil},    {u"force", Layout::VrtOil},
    };
    for (auto [kind, layout] : cases) {
        RowTable t;
        setHeaderText(t, 12, Field::C, kind);
        QByteArray bytes(73 * 311, '\0');
        for (int r = 0; r < 73; ++r) t[r].pack(bytes.data() + r * 311);
        auto s = read(write("k.vrt", bytes), DataFileKind::Vrt);
        EXPECT_EQ(s->test.RecordLayout, layout) << QString::fromUtf16(kind).toStdString();
        EXPECT_TRUE(headerNumber(s->test.RecordTable, 12, Field::C).has_value());
    }
}

TEST_F(Files, FirmwareIsJudgedOnTheIdentificationAlone) {
    RowTable t;
    t[12].ItemE.bytes.fill('\0');
    const QByteArray id = "  VRT6K1 V2.3.0";
    std::copy(id.begin(), id.end(), t[12].ItemE.bytes.begin());
    QByteArray bytes(73 * 311, '\0');
    for (int r = 0; r < 73; ++r) t[r].pack(bytes.data() + r * 311);
    EXPECT_TRUE(read(write("f.vrt", bytes), DataFileKind::Vrt)->test.FirmwareExtras);
}

} // namespace
