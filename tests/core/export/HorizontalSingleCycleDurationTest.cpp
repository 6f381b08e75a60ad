// How long each level of a single-cycle horizontal test was held, as every output shows it: the
// summary table on screen, the sheet of the Excel export and the printed summary of the Word
// export, all from one level summary.
#include "core/export/ExcelExport.h"
#include "core/files/WorkbookReader.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/report/ExportComposition.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportComposition.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/TableViews.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace horizontal_single_cycle_duration_tests {

using namespace vrt;

namespace {

// The printed cells ("row col text") of the summary table of the Word export.
QStringList printedSummaryCells(Session& s) {
    for (Setting side :
         {Setting::TopMargin, Setting::BottomMargin, Setting::LeftMargin, Setting::RightMargin})
        s.options.SettingsTable.setText(side, u"0");
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        s.options.SettingsTable.setText(record, Field::B, u"0");
    s.options.SettingsTable.setText(1, Field::B, u"1"); // the summary table alone
    ReportDocument doc;
    ExportPrinters printers;
    printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(s, step); };
    composeExportDocument(doc, s, {1440, 1440, 400, 400}, printers);
    QStringList cells;
    bool in = false;
    for (const QString& call : doc.calls()) {
        if (call.startsWith(u"paragraph \""))
            in = call.contains(QStringLiteral("荷载-水平位移数据汇总表")) ||
                 (in && call == u"paragraph \"\"");
        if (in && call.startsWith(u"table 18 ")) cells << call.mid(9).remove(u'"');
    }
    return cells;
}

// The hold times of the summary table on screen, level by level.
QStringList shownHoldTimes(Session& s) {
    GridModel grid;
    ToolStates tools;
    s.view.TableView = 3;
    showCurrentTable(s, TableContext{}, grid, tools);
    EXPECT_EQ(grid.text(1, 2), u"维持时间(min)");
    QStringList times;
    for (int r = 2; r < grid.rows(); ++r) times << grid.text(r, 2);
    return times;
}

// The hold times of the summary sheet of the Excel export.
QStringList exportedHoldTimes(Session& s, const QString& path) {
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("汇总表导出为Excel工作簿"), path)
        .expect(QStringLiteral("Excel文件导出结束：\n") + path, Answer::Ok);
    EXPECT_EQ(exportExcelTable(s, asker, ExcelTable::Summary, 1280), ExcelExportEnd::Written);
    auto read = readWorkbook(path);
    if (!std::holds_alternative<Workbook>(read)) return {};
    const Workbook& book = std::get<Workbook>(read);
    EXPECT_EQ(book.text(0, 2), QStringLiteral("维持时间(min)"));
    QStringList times;
    for (int r = 1; r <= int(s.derived.LevelSummarySP.size()); ++r) times << book.text(r, 2);
    return times;
}

} // namespace

TEST(HorizontalSingleCycleDuration, EveryOutputShowsTheTimeFromTheLoadChangeToTheLastReading) {
    // Code 93, levels read at 15, 30, 45 and 60 minutes (09:00 to 09:45, then 10:00 to 10:45...):
    // the second level's load went on after 09:45 and was held until 10:45. The first level was
    // read as long after its load change as the others: it too was held an hour.
    std::unique_ptr<Session> s = openFixture("horizontal-single-cycle-pairs.vwy");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->test.StandardCode, 93);
    ASSERT_EQ(s->derived.LevelSummarySP.size(), 8u);

    GridModel grid;
    ToolStates tools;
    s->view.TableView = 3;
    showCurrentTable(*s, TableContext{}, grid, tools);
    EXPECT_EQ(grid.text(1, 2), u"维持时间(min)");
    for (int level = 1; level <= 8; ++level) EXPECT_EQ(grid.text(level + 1, 2), u"60") << level;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.xlsx"));
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("汇总表导出为Excel工作簿"), path)
        .expect(QStringLiteral("Excel文件导出结束：\n") + path, Answer::Ok);
    ASSERT_EQ(exportExcelTable(*s, asker, ExcelTable::Summary, 1280), ExcelExportEnd::Written);
    auto read = readWorkbook(path);
    ASSERT_TRUE(std::holds_alternative<Workbook>(read));
    const Workbook& book = std::get<Workbook>(read);
    EXPECT_EQ(book.text(0, 2), QStringLiteral("维持时间(min)"));
    EXPECT_EQ(book.text(1, 2), QStringLiteral("60"));
    EXPECT_EQ(book.text(2, 2), QStringLiteral("60"));

    const QStringList printed = printedSummaryCells(*s);
    EXPECT_TRUE(printed.contains(QStringLiteral("2 2 维持时间(min)")))
        << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("3 2 60")));
    EXPECT_TRUE(printed.contains(QStringLiteral("4 2 60")));
}

TEST(HorizontalSingleCycleDuration, LevelsReadFromFiveMinutesOnKeepTheirHourWhenALevelGoes) {
    // Each level read 5, 15, 30, 45 and 60 minutes after its load went on: an hour each, the
    // first one too; taking the second level out leaves the third its own hour, on screen and
    // in the workbook.
    std::unique_ptr<Session> s = openFixture("horizontal-single-cycle-hourly.vwy");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->test.StandardCode, 93);
    const QStringList hours{QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("60"),
                            QStringLiteral("60")};
    EXPECT_EQ(shownHoldTimes(*s), hours);

    GridModel grid;
    ToolStates tools;
    s->view.TableView = 1;
    showRecordTable(*s, {}, grid, tools);
    grid.setCurrent(8, 4); // the second level's second reading
    ScriptedAsker yes;
    yes.expect(QStringLiteral("确定要删除本级数据吗?"), Answer::Yes);
    deleteLevelCommand(*s, grid, yes);
    EXPECT_TRUE(yes.done());
    ASSERT_EQ(s->derived.LevelSummarySP.size(), 3u);
    EXPECT_FLOAT_EQ(s->derived.LevelSummarySP[1].Load, 120);
    EXPECT_EQ(shownHoldTimes(*s), hours.mid(1));

    QTemporaryDir dir;
    EXPECT_EQ(exportedHoldTimes(*s, dir.filePath(QStringLiteral("h.xlsx"))), hours.mid(1));
}

} // namespace horizontal_single_cycle_duration_tests
