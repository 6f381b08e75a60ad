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

} // namespace

TEST(HorizontalSingleCycleDuration, EveryOutputShowsTheTimeFromTheLoadChangeToTheLastReading) {
    // Code 93, levels read at 15, 30, 45 and 60 minutes (09:00 to 09:45, then 10:00 to 10:45...):
    // the second level's load went on after 09:45 and was held until 10:45. The first level is
    // held from its first reading, the earliest time the file gives of it.
    std::unique_ptr<Session> s = openFixture("horizontal-single-cycle-pairs.vwy");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->test.StandardCode, 93);
    ASSERT_EQ(s->derived.LevelSummarySP.size(), 8u);

    GridModel grid;
    ToolStates tools;
    s->view.TableView = 3;
    showCurrentTable(*s, TableContext{}, grid, tools);
    EXPECT_EQ(grid.text(1, 2), u"维持时间(min)");
    EXPECT_EQ(grid.text(2, 2), u"45");
    for (int level = 2; level <= 8; ++level) EXPECT_EQ(grid.text(level + 1, 2), u"60") << level;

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
    EXPECT_EQ(book.text(1, 2), QStringLiteral("45"));
    EXPECT_EQ(book.text(2, 2), QStringLiteral("60"));

    const QStringList printed = printedSummaryCells(*s);
    EXPECT_TRUE(printed.contains(QStringLiteral("2 2 维持时间(min)")))
        << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("3 2 45")));
    EXPECT_TRUE(printed.contains(QStringLiteral("4 2 60")));
}

} // namespace horizontal_single_cycle_duration_tests
