// Displacement readings past any a gauge gives (1e30 mm in a damaged or crafted file), in every
// family: the open names them, and every table, sheet and exported document shows and averages
// them as it does a reading that is no number ("--", left out of each mean), while a save writes
// the stored value back as it is.
#include "core/export/ExcelSheets.h"
#include "core/family/Family.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/DataKinds.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ExportComposition.h"
#include "core/report/RecordTablePrinters.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/TableContext.h"
#include "support/DataFileBytes.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace past_range_readings_tests {

using namespace vrt;
using namespace vrt::testsupport;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct Opened {
    std::unique_ptr<Session> session;
    QString notice;
};

Opened openByName(const QString& path) {
    ReadOutcome read = openDataFileByName(path);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return {std::move(read.session), read.notice()};
}

// What the engineer sees of a test: every table view, every Excel sheet and the Word export's
// document, as texts.
QStringList shownTexts(Session& s) {
    QStringList texts;
    for (int view = 1; view <= 3; ++view) {
        GridModel grid;
        if (const auto own = familyOf(s.test).records.buildOwnTable)
            own(s, TableContext{}, view, grid);
        else if (view == 1)
            buildOilRecordTable(s, TableContext{}, grid);
        else if (view == 2)
            buildLoadSettlementTable(s, TableContext{}, grid);
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c)
                texts << QStringLiteral("view %1 %2 %3 %4")
                             .arg(view)
                             .arg(r)
                             .arg(c)
                             .arg(grid.text(r, c));
    }
    for (const ExcelTable table :
         {ExcelTable::Record, ExcelTable::LoadSettlement, ExcelTable::Summary})
        for (const QStringList& row : buildExcelSheet(s, table, 1280).rows)
            texts << QStringLiteral("sheet %1 ").arg(int(table)) + row.join(u'|');
    ReportDocument doc;
    ExportPrinters printers;
    printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(s, step); };
    composeExportDocument(doc, s, {1440, 1440, 400, 400}, printers);
    texts << doc.calls();
    return texts;
}

struct Case {
    const char* fixture;
    const char* copy;
    std::function<float&(Session&)> reading; // a gauge reading of record `record`
    int record;
    const char* column; // as the notice names it
};

} // namespace

TEST(PastRangeReadings, AreNamedShownAndAveragedAsNoNumberAndSavedAsStored) {
    const Case cases[] = {
        {"slow-test.vrt", "vertical.vrt",
         [](Session& s) -> float& { return s.test.RecordTable[1].Values[Value::Gauge1]; }, 2,
         "1# 位移"},
        {"anchor-cycles.vrt", "anchor.vrt",
         [](Session& s) -> float& { return s.test.RecordTable[3].Values[Value::Gauge1]; }, 4,
         "1# 位移"},
        {"plate-rebound.vrt", "plate.vrt",
         [](Session& s) -> float& { return s.test.RecordTable[2].Values[Value::Gauge1]; }, 3,
         "1# 位移"},
        {"horizontal-pairs.vwy", "horizontal.vwy",
         [](Session& s) -> float& { return s.test.RecordTableSP[4].Gauges[2]; }, 5,
         "下表1加载位移"},
        {"horizontal-single-cycle-pairs.vwy", "single-cycle.vwy",
         [](Session& s) -> float& { return s.test.RecordTableSP[3].Gauges[4]; }, 4,
         "上表1卸载位移"},
        {"selfbalanced-oil.zph", "selfbalanced.zph",
         [](Session& s) -> float& {
             int r = 0;
             while (s.test.RecordTable[r].Time.is(LevelStartMark)) ++r;
             return s.test.RecordTable[r].Values[Value::Gauge1];
         },
         0, "位移1"},
    };
    const QRegularExpression longDigits(QStringLiteral("\\d{12}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        QTemporaryDir dir;
        // The same file damaged twice: the reading past any a gauge gives, and no number.
        const auto damaged = [&](float value, const QString& name) {
            Opened sound = openByName(QStringLiteral(VRT_FIXTURES "/files/") + c.fixture);
            EXPECT_TRUE(sound.session);
            if (!sound.session) return QString();
            c.reading(*sound.session) = value;
            recompute(*sound.session); // the load-settlement rows a file keeps follow the readings
            const QString path = dir.filePath(name);
            EXPECT_EQ(saveTestAs(*sound.session, path), std::nullopt);
            return path;
        };
        const QString pastPath = damaged(1e30f, QString::fromLatin1(c.copy));
        const QString nanPath = damaged(NaN, QStringLiteral("nan-") + c.copy);
        Opened past = openByName(pastPath);
        Opened nan = openByName(nanPath);
        ASSERT_TRUE(past.session && nan.session);
        EXPECT_EQ(c.reading(*past.session), 1e30f);

        int record = c.record;
        if (record == 0) { // the self-balanced reading after the first level start
            while (past.session->test.RecordTable[record].Time.is(LevelStartMark)) ++record;
            ++record;
        }
        // A horizontal file of pairs keeps a row in two records: the row of the table is named.
        const int pairs = past.session->test.HorizontalFileLayout;
        const bool tableRows =
            pairs == HorizontalFileLayout::Pairs || pairs == HorizontalFileLayout::OldPairs;
        EXPECT_TRUE(past.notice.contains(
            (tableRows ? QStringLiteral(
                             "文件 %1 中有 1 个位移读数超出位移计可能的读数（数据表第 %2 行的%3）")
                       : QStringLiteral(
                             "文件 %1 中有 1 个位移读数超出位移计可能的读数（第 %2 条记录的%3）"))
                .arg(pastPath)
                .arg(record)
                .arg(QString::fromUtf8(c.column).front().unicode() < 0x80
                         ? u' ' + QString::fromUtf8(c.column)
                         : QString::fromUtf8(c.column))))
            << past.notice.toStdString();
        EXPECT_FALSE(past.notice.contains(QStringLiteral("不是有效数值")))
            << past.notice.toStdString();

        const QStringList shown = shownTexts(*past.session);
        EXPECT_EQ(shown, shownTexts(*nan.session));
        EXPECT_TRUE(shown.filter(longDigits).isEmpty())
            << shown.filter(longDigits).join(u'\n').toStdString();

        // The stored value goes back to the file as it came.
        const QString again = dir.filePath(QStringLiteral("again-") + c.copy);
        ASSERT_EQ(saveTestAs(*past.session, again), std::nullopt);
        EXPECT_EQ(dataFileBytes(again), dataFileBytes(pastPath));
    }
}

TEST(PastRangeReadings, DisplacementTextsShowDashesOnlyPastAnyReading) {
    struct Value {
        float reading;
        const char* text;
    };
    // Singles are shown to seven significant digits: 214748.3 is the largest reading shown.
    for (const Value& v :
         {Value{200000.5f, "200000.50"}, Value{-214748.3f, "-214748.30"}, Value{214748.4f, "--"},
          Value{1e30f, "--"}, Value{-3e8f, "--"}, Value{12.346f, "12.35"}})
        EXPECT_EQ(FormatSettlement(RoundForStandard(v.reading, 62), 62),
                  QString::fromLatin1(v.text))
            << v.reading;
    EXPECT_FALSE(isPastAnyReading(NaN, 62)); // no number is told as such, not as past a reading
    EXPECT_TRUE(isPastAnyReading(1e30f, 3));
}

} // namespace past_range_readings_tests
