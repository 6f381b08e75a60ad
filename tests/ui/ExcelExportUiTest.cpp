// The Excel export window opened from the main window on a fixture: its options, the summary
// exported through it and read back from the workbook, and the test left as it was.
#include "UiTestSupport.h"
#include "core/files/WorkbookReader.h"
#include "core/platform/Asker.h"
#include "ui/export/ExcelExportDialog.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

// The menu command opens a modal window and returns only after it closes, so a callback queued
// beforehand reads the options, exports and closes it. The scripted asker supplies the file name
// and expects the closing message. What the callback saw is kept in locals and checked afterwards,
// before the written workbook is compared with the session.
TEST(ExcelExportUi, ExportsTheSummaryOfTheOpenTestThroughTheWindow) {
    ScriptedAsker asker; // outlives the window that asks through it
    OpenWindow open;
    MainWindow& window = *open.window;
    Session& s = window.session();
    QAction* command = window.action("mnuFile", "miFtoExcel");
    ASSERT_TRUE(command->isEnabled());
    const RowTable before = s.test.RecordTable;
    const bool modified = s.DataModified;

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("slow"));
    // The chosen name has no extension, yet the message must name the file with .xlsx: the export
    // adds it.
    asker.expectFile(QStringLiteral("汇总表导出为Excel工作簿"), path)
        .expect(QStringLiteral("Excel文件导出结束：\n") + path + QStringLiteral(".xlsx"));
    window.setAsker(asker);

    QString title, summaryCaption;
    bool summaryChosen = false, lsEnabled = false;
    // Starts as a value other than Written, so the check below fails if the callback stops early
    // or never runs.
    ExcelExportEnd end = ExcelExportEnd::Cancelled;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = dynamic_cast<ExcelExportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        summaryCaption = dialog->summaryOption()->text();
        summaryChosen = dialog->summaryOption()->isChecked();
        lsEnabled = dialog->loadSettlementOption()->isEnabled();
        dialog->exportButton()->click();
        end = dialog->lastEnd();
        dialog->closeButton()->click();
    });
    command->trigger();

    EXPECT_EQ(title, QStringLiteral("导出Excel文档"));
    EXPECT_EQ(summaryCaption, QStringLiteral("数据汇总表"));
    EXPECT_TRUE(summaryChosen);
    EXPECT_TRUE(lsEnabled);
    EXPECT_EQ(end, ExcelExportEnd::Written);
    EXPECT_TRUE(asker.done());

    auto read = readWorkbook(path + QStringLiteral(".xlsx"));
    // The error text is fetched only when the assertion fails; on success the variant holds no
    // QString.
    ASSERT_TRUE(std::holds_alternative<Workbook>(read)) << std::get<QString>(read).toStdString();
    const Workbook& book = std::get<Workbook>(read);
    // Two rows more than the levels: 8 levels need 10. Row 0 holds headings, row 1 the first
    // level.
    ASSERT_EQ(int(book.rows.size()), s.derived.LevelCount() + 2);
    EXPECT_EQ(book.text(0, 0), QStringLiteral("序号"));
    EXPECT_EQ(book.text(0, 2), QStringLiteral("本级位移(mm)"));
    EXPECT_EQ(book.text(0, 5), QStringLiteral("累计历时(min)"));
    EXPECT_EQ(book.text(1, 0), QStringLiteral("1"));
    // Half a unit of tolerance allows a load rounded to a whole number: 400 passes for 400.4.
    EXPECT_NEAR(book.text(1, 1).toDouble(), s.derived.LevelSummary[0].Load, 0.5);
    EXPECT_TRUE(s.test.RecordTable == before);
    EXPECT_EQ(s.DataModified, modified);
}
