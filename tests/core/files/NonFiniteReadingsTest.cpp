// Readings that are no finite number in a data file (NaN, infinity): the files are written by the
// program's own save from a test whose readings were damaged, then opened as the engineer opens
// them. Their cells show "--" in the tables and the Excel sheet, the averages leave them out, and
// the open's notice names them; a sound file opens without that notice.
#include "core/files/NonFiniteReadings.h"
#include "core/export/ExcelSheets.h"
#include "core/family/Family.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/TableContext.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace vrt;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
const QString NoticeMark = QStringLiteral("不是有效数值");

QString fixturePath(const QString& name) {
    return QStringLiteral(VRT_FIXTURES "/files/") + name;
}

struct OpenedFile {
    std::unique_ptr<Session> session;
    QString notice;
};

OpenedFile openDataFile(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return {std::move(read.session), read.notice()};
}

class NonFiniteFiles : public testing::Test {
protected:
    // The fixture opened, damaged by `damage`, saved by the program as `name` and opened again.
    OpenedFile damagedCopy(const char* fixture, const char* name,
                           const std::function<void(Session&)>& damage) {
        OpenedFile sound = openDataFile(fixturePath(QString::fromLatin1(fixture)));
        EXPECT_TRUE(sound.session);
        if (!sound.session) return {};
        damage(*sound.session);
        path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(saveTestAs(*sound.session, path), std::nullopt);
        return openDataFile(path);
    }
    static GridModel table(const Session& s, int view) {
        GridModel grid;
        const TableContext context;
        if (const auto own = familyOf(s.test).records.buildOwnTable)
            own(s, context, view, grid);
        else if (view == 1)
            buildOilRecordTable(s, context, grid);
        else
            buildLoadSettlementTable(s, context, grid);
        return grid;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(NonFiniteFiles, VerticalReadingsShowDashesStayOutOfTheAverageAndAreNamed) {
    // Records 2 and 3 lose gauge 1#, record 4 its load, record 5 its oil pressure.
    const OpenedFile opened = damagedCopy("slow-test.vrt", "damaged.vrt", [](Session& s) {
        s.test.RecordTable[1].Values[Value::Gauge1] = NaN;
        s.test.RecordTable[2].Values[Value::Gauge1] = -Inf;
        s.test.RecordTable[3].Values[Value::Load] = Inf;
        s.test.RecordTable[4].Values[Value::OilPressure] = NaN;
    });
    ASSERT_TRUE(opened.session);
    const Session& s = *opened.session;
    ASSERT_EQ(s.test.RecordLayout, Layout::VrtOil);

    const GridModel grid = table(s, 1);
    recordtable::RecordColumns cols;
    cols.shift = 1;
    cols.extraGauges = 8;
    const int g = recordtable::FirstDataRow;
    EXPECT_EQ(grid.text(g + 1, cols.gauge(1)), u"--");
    EXPECT_EQ(grid.text(g + 2, cols.gauge(1)), u"--");
    EXPECT_EQ(grid.text(g + 3, recordtable::RecordColumns::Load), u"--");
    EXPECT_EQ(grid.text(g + 4, cols.oil()), u"--");
    // 0.53, 0.55 and 0.57 of gauges 2# to 4#: the missing 1# neither adds 0 nor counts.
    EXPECT_EQ(grid.text(g + 1, cols.gauge(2)), u"0.53");
    EXPECT_EQ(grid.text(g + 1, cols.average()), u"0.55");

    // The sheet the Excel export writes is built from the same cells.
    const ExcelSheet sheet = buildExcelSheet(s, ExcelTable::Record, 1280);
    ASSERT_GT(sheet.rows.size(), 4u);
    EXPECT_TRUE(sheet.rows[std::size_t(sheet.headingRows) + 1].contains(u"--"));

    EXPECT_EQ(
        opened.notice,
        QStringLiteral("文件 %1 中有 4 个读数不是有效数值（第 4 条记录的荷载；第 5 条记录的油压；"
                       "第 2、3 条记录的 1# 位移），显示为“--”，不计入平均值。")
            .arg(path));
}

TEST_F(NonFiniteFiles, LoadSettlementRowsOfATestWithoutReadingsAreNamedByRow) {
    const OpenedFile opened = damagedCopy("slow-test.vrt", "rows.vrt", [](Session& s) {
        // The load-settlement rows the readings gave become the test's data.
        s.test.RecordTable[0].Time.setAscii(ReadingEndMark);
        s.test.RecordTable[2].Values[Value::LsDisplacement] = NaN;
        s.test.RecordTable[3].Values[Value::LsLoad] = Inf;
    });
    ASSERT_TRUE(opened.session);
    const GridModel grid = table(*opened.session, 2);
    EXPECT_EQ(grid.text(2 + 2, 3), u"--");
    EXPECT_EQ(grid.text(2 + 3, 1), u"--");
    EXPECT_TRUE(opened.notice.contains(QStringLiteral("荷载沉降表第 3 行的位移")))
        << opened.notice.toStdString();
    EXPECT_TRUE(opened.notice.contains(QStringLiteral("荷载沉降表第 4 行的荷载")));
}

TEST_F(NonFiniteFiles, HorizontalReadingsShowDashesInEveryTable) {
    // Row 5 (the first level's last cycle) loses both lower gauges at loading.
    const OpenedFile opened = damagedCopy("horizontal-pairs.vwy", "damaged.vwy", [](Session& s) {
        s.test.RecordTableSP[4].Gauges[2] = NaN;
        s.test.RecordTableSP[4].Gauges[3] = NaN;
        s.test.RecordTableSP[2].OilPressure = Inf;
    });
    ASSERT_TRUE(opened.session);
    const Session& s = *opened.session;
    ASSERT_EQ(s.test.RecordLayout, Layout::VrtOil);
    const GridModel record = table(s, 1);
    EXPECT_EQ(record.text(6, 7), u"--"); // 下表1 at loading, after the oil column
    EXPECT_EQ(record.text(6, 8), u"--");
    EXPECT_EQ(record.text(4, 2), u"--");
    // The cycle table's lower reading and the level table's displacement were "0.00"; the level
    // settles at its last cycle with a lower reading, the fourth.
    const GridModel cycles = table(s, 2);
    EXPECT_EQ(cycles.text(6, 5), u"--");
    EXPECT_EQ(cycles.text(6, 4), u"0.46"); // the upper pair is read
    const GridModel levels = table(s, 3);
    ASSERT_GT(levels.rows(), 2);
    EXPECT_NE(cycles.text(5, 5), u"--");
    EXPECT_EQ(levels.text(2, 3), cycles.text(5, 5));

    EXPECT_TRUE(opened.notice.contains(QStringLiteral("中有 3 个读数不是有效数值")))
        << opened.notice.toStdString();
    // A row of pairs lies in two records of the file: the notice names the table's row.
    EXPECT_TRUE(opened.notice.contains(QStringLiteral("数据表第 5 行的下表1加载位移")));
    EXPECT_TRUE(opened.notice.contains(QStringLiteral("数据表第 3 行的油压")));
}

TEST_F(NonFiniteFiles, SelfBalancedReadingsShowDashesAndStayOutOfTheMeans) {
    OpenedFile sound = openDataFile(fixturePath(QStringLiteral("selfbalanced-oil.zph")));
    ASSERT_TRUE(sound.session);
    // The first reading after the first level start.
    int r = 0;
    while (sound.session->test.RecordTable[r].Time.is(LevelStartMark)) ++r;
    const GridModel before = table(*sound.session, 1);
    const int g = 2 + r;

    const OpenedFile opened = damagedCopy("selfbalanced-oil.zph", "damaged.zph", [r](Session& s) {
        s.test.RecordTable[r].Values[Value::OilPressure] = NaN;
        s.test.RecordTable[r].Values[Value::Gauge1] = Inf;
    });
    ASSERT_TRUE(opened.session);
    const GridModel after = table(*opened.session, 1);
    // Columns: number, load, oil, time, interval, gauges 1# to 4#, the downward mean.
    EXPECT_EQ(before.text(1, 2), u"油压");
    EXPECT_NE(before.text(g, 2), u"--");
    EXPECT_EQ(after.text(g, 2), u"--"); // it was "0.00"
    EXPECT_EQ(after.text(g, 5), u"--");
    // The downward mean is gauge 2#'s reading alone now.
    EXPECT_EQ(after.text(g, 9), after.text(g, 6));
    EXPECT_TRUE(opened.notice.contains(
        QStringLiteral("第 %1 条记录的油压；第 %1 条记录的位移1").arg(r + 1)))
        << opened.notice.toStdString();
}

TEST(NonFiniteNotice, SoundFilesOpenWithoutIt) {
    const QDir fixtures(QStringLiteral(VRT_FIXTURES "/files"));
    int opened = 0;
    for (const QString& name :
         fixtures.entryList({"*.vrt", "*.vmk", "*.vhn", "*.vwy", "*.zph"}, QDir::Files)) {
        const OpenedFile file = openDataFile(fixtures.filePath(name));
        if (!file.session) continue;
        ++opened;
        EXPECT_FALSE(file.notice.contains(NoticeMark)) << name.toStdString();
        EXPECT_TRUE(nonFiniteReadingsNotice(name, file.session->test).isEmpty());
    }
    EXPECT_GE(opened, 10);
}

TEST(NonFiniteNotice, StaysShortForAFileFullOfThem) {
    NonFiniteReadings list;
    for (int column = 1; column <= 12; ++column)
        for (int record = 1; record <= 3000; ++record)
            list.addRecord(record, QStringLiteral("%1# 位移").arg(column));
    list.addLoadSettlementRow(7, u"位移");
    const QString notice = list.notice(QStringLiteral("big.vrt"));
    EXPECT_EQ(list.count(), 36001);
    EXPECT_EQ(notice,
              QStringLiteral("文件 big.vrt 中有 36001 个读数不是有效数值（第 1、2、3 等 3000 "
                             "条记录的 1# 位移；第 1、2、3 等 3000 条记录的 2# 位移；第 1、2、"
                             "3 等 3000 条记录的 3# 位移；…），显示为“--”，不计入平均值。"));
    EXPECT_TRUE(NonFiniteReadings().notice(QStringLiteral("big.vrt")).isEmpty());
}

} // namespace
