// The batch form driven as the engineer drives it: its controls and options as the settings
// hold them, the options written on each click, the file grid, the enabling of "开始" and the
// two missing-input messages, a whole run into a document; and the menu command, which offers
// to save a modified test first and leaves the open test as it was.
#include "UiTestSupport.h"
#include "core/platform/Asker.h"
#include "ui/export/BatchExportDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

WordExportTools batchFormTools() {
    WordExportTools tools;
    tools.encoder = [](const DisplayList&) {
        return EncodedPicture{QByteArray("\x89PNG\r\n\x1a\n chart", 14), QStringLiteral("png")};
    };
    return tools;
}

QStringList batchFormGridColumn(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return texts;
}

Session batchFormSession() {
    Session s;
    validateSettings(s.options.SettingsTable);
    return s;
}

} // namespace

TEST(BatchFormUi, OpensWithItsControlsAndTheOptionsOfTheSettings) {
    ensureApp();
    Session s = batchFormSession();
    SettingsRecords& settings = s.options.SettingsTable;
    settings.setText(75, Field::B, u"abc"); // no number: the form makes it "0"
    settings.setText(73, Field::A, u"1");
    settings.setText(74, Field::A, u"0");
    ScriptedAsker asker;
    QTemporaryDir dir;
    BatchExportDialog form(s, asker, batchFormTools(), dir.filePath(QStringLiteral("settings.dat")),
                           {});

    EXPECT_EQ(form.windowTitle(), BatchFormCaption);
    // Anchor tests are composed in full: the caption does not call them unsupported.
    EXPECT_TRUE(BatchFormCaption.section(u"暂不支持"_qs, 0, 0).contains(u"锚杆"));
    EXPECT_FALSE(BatchFormCaption.section(u"暂不支持"_qs, 1).contains(u"锚杆"));
    EXPECT_FALSE(form.togetherBox()->isChecked());
    EXPECT_EQ(settings.text(75, Field::B), QStringLiteral("0"));
    EXPECT_TRUE(form.resultsTableBox()->isChecked());
    EXPECT_FALSE(form.pilesOption()->isChecked());
    EXPECT_TRUE(form.platesOption()->isChecked());
    EXPECT_EQ(form.togetherBox()->text(), QStringLiteral("汇总表和曲线显示在一起"));
    EXPECT_EQ(form.resultsTableBox()->text(), QStringLiteral("试验结果汇总表"));
    EXPECT_EQ(form.startButton()->text(), QStringLiteral("开始"));
    EXPECT_EQ(form.closeButton()->text(), QStringLiteral("退出"));
    EXPECT_TRUE(form.filesBox()->isReadOnly());
    EXPECT_TRUE(form.targetBox()->isReadOnly());
    EXPECT_TRUE(form.filesBox()->text().isEmpty());
    EXPECT_TRUE(form.startButton()->isEnabled());

    // The heading row and 15 numbered empty rows.
    const QTableWidget* grid = form.fileGrid();
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("文件名称"));
    ASSERT_EQ(grid->rowCount(), 15);
    EXPECT_EQ(batchFormGridColumn(grid, 0).front(), QStringLiteral("1"));
    EXPECT_EQ(batchFormGridColumn(grid, 0).back(), QStringLiteral("15"));
    EXPECT_EQ(batchFormGridColumn(grid, 1).join(QString()), QString());
}

TEST(BatchFormUi, EachOptionClickWritesTheSettingsFile) {
    ensureApp();
    Session s = batchFormSession();
    ScriptedAsker asker;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.dat"));
    BatchExportDialog form(s, asker, batchFormTools(), path, {});
    const auto written = [&](int record, Field field) {
        return readSettingsFile(path).text(record, field);
    };
    form.resultsTableBox()->click();
    EXPECT_EQ(written(73, Field::A), QStringLiteral("1"));
    form.togetherBox()->click();
    EXPECT_EQ(written(75, Field::B), QStringLiteral("1"));
    form.platesOption()->click();
    EXPECT_EQ(written(74, Field::A), QStringLiteral("0"));
    form.pilesOption()->click();
    EXPECT_EQ(written(74, Field::A), QStringLiteral("1"));
    form.resultsTableBox()->click();
    EXPECT_EQ(written(73, Field::A), QStringLiteral("0"));
    // The session takes them too: the batch composes with them.
    EXPECT_EQ(s.options.SettingsTable.text(75, Field::B), QStringLiteral("1"));
    EXPECT_EQ(s.options.SettingsTable.text(73, Field::A), QStringLiteral("0"));
}

TEST(BatchFormUi, FilesTargetStartAndItsEnablingRules) {
    ensureApp();
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A-01.vrt"));
    const QString b = dir.filePath(QStringLiteral("B-02.vmk"));
    const QString empty = dir.filePath(QStringLiteral("empty.vrt"));
    QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), a);
    QFile::copy(QStringLiteral(VRT_FIXTURES "/files/old-format.vmk"), b);
    QFile(empty).open(QIODevice::WriteOnly);
    Session s = batchFormSession();
    ScriptedAsker asker;
    QStringList status;
    bool startedWhileRunning = false; // "开始" enabled while a batch is composed
    const QString settingsPath = dir.filePath(QStringLiteral("settings.dat"));
    BatchExportDialog* shown = nullptr;
    BatchExportDialog form(s, asker, batchFormTools(), settingsPath, [&](const QString& text) {
        status << text;
        if (shown && shown->startButton()->isEnabled()) startedWhileRunning = true;
    });
    shown = &form;
    form.show();
    QApplication::setActiveWindow(&form);

    // Nothing chosen: the first message, the focus in the files' box; options written.
    asker.expect(QStringLiteral("请添加试桩文件!"));
    form.startButton()->click();
    EXPECT_TRUE(form.filesBox()->hasFocus());
    EXPECT_TRUE(QFile::exists(settingsPath));

    // A cancelled choice changes nothing but leaves "开始" enabled.
    form.startButton()->setEnabled(false);
    asker.expectFile(QStringLiteral("打开"), QString());
    form.addFilesButton()->click();
    EXPECT_EQ(asker.lastFilter, BatchFilesFilter);
    EXPECT_TRUE(form.startButton()->isEnabled());
    EXPECT_EQ(form.fileGrid()->rowCount(), 15);

    // Three files: their folder, and one numbered row each with the bare name.
    asker.expectFile(QStringLiteral("打开"), a + u'\n' + empty + u'\n' + b);
    form.addFilesButton()->click();
    EXPECT_EQ(form.filesBox()->text(), QDir::toNativeSeparators(dir.path()));
    EXPECT_EQ(batchFormGridColumn(form.fileGrid(), 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(batchFormGridColumn(form.fileGrid(), 1),
              (QStringList{"A-01.vrt", "empty.vrt", "B-02.vmk"}));

    // No target yet: the second message, the focus in the target's box.
    asker.expect(QStringLiteral("请选择word文档路径!"));
    form.startButton()->click();
    EXPECT_TRUE(form.targetBox()->hasFocus());
    EXPECT_TRUE(form.startButton()->isEnabled());

    // The target, chosen with the ".docx" entry, gets its extension.
    const QString target = dir.filePath(QStringLiteral("batch.docx"));
    asker.expectFile(QStringLiteral("另存为"), dir.filePath(QStringLiteral("batch")),
                     BatchTargetDocxEntry);
    form.chooseTargetButton()->click();
    EXPECT_EQ(form.targetBox()->text(), QDir::toNativeSeparators(target));
    EXPECT_EQ(asker.lastFilter, BatchTargetFilter);

    // Start: the document is written, the empty file named; "开始" is disabled while it runs
    // and enabled again when it is done, for the next run.
    asker.expect(QStringLiteral("批处理导出结束：\n") + QDir::toNativeSeparators(target) +
                 QStringLiteral("\n\n以下文件没有导出：\n") + empty +
                 QStringLiteral("：当前文件为空！"));
    form.startButton()->click();
    EXPECT_TRUE(asker.done());
    ASSERT_EQ(form.lastEnd(), BatchExportEnd::Written);
    EXPECT_EQ(form.lastOutcome().composed, 2);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(startedWhileRunning);
    EXPECT_TRUE(form.startButton()->isEnabled());
    // The progress runs to the end, and the form and the status band say where the document
    // went once it is done.
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.contains(QStringLiteral("批处理导出 100%")));
    EXPECT_EQ(status.back(), QStringLiteral("批处理导出完成：") + QDir::toNativeSeparators(target));
    EXPECT_EQ(form.progressLine()->text(), status.back());
    EXPECT_TRUE(form.isVisible()); // the form stays open

    // Run again on the same target: the existing document is asked about.
    asker.expect(QStringLiteral("文件已存在！是否替换？"), Answer::No);
    form.startButton()->click();
    EXPECT_EQ(form.lastEnd(), BatchExportEnd::NotReplaced);
    EXPECT_TRUE(asker.done());

    // A self-balanced file alone: the form names it as not composed and writes nothing.
    const QString selfBalanced = dir.filePath(QStringLiteral("Z-03.zph"));
    QFile::copy(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-311.zph"), selfBalanced);
    asker.expectFile(QStringLiteral("打开"), selfBalanced);
    form.addFilesButton()->click();
    const QString none = dir.filePath(QStringLiteral("none.docx"));
    asker.expectFile(QStringLiteral("另存为"), none);
    form.chooseTargetButton()->click();
    asker.expect(
        QStringLiteral("批处理导出：没有能导出的试桩文件，文档没有写。\n\n以下文件没有导出：\n") +
        selfBalanced + QStringLiteral("：批处理导出只组成竖向试验的文件，不含自平衡试验文件（.zph）"));
    form.startButton()->click();
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(form.lastEnd(), BatchExportEnd::NothingComposed);
    EXPECT_FALSE(QFile::exists(none));
    form.closeButton()->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(BatchFormUi, TheCommandOffersASaveFirstAndKeepsTheOpenTest) {
    ScriptedAsker asker; // outlives the window that asks through it
    OpenWindow open;
    MainWindow& window = *open.window;
    Session& s = window.session();
    QAction* command = window.action("mnuFile", "miFOpen2");
    ASSERT_TRUE(command->isEnabled());
    window.setAsker(asker);
    s.test.RecordTable[1].Values[Value::Gauge1] = 0.77f;
    s.DataModified = true;
    const int readings = s.test.ReadingCount;
    const QString path = s.CurrentFilePath;
    const bool undo = window.action("mnuEdit", "miEUndo")->isEnabled();

    // Cancel: no form.
    bool formShown = false;
    const auto closeForm = [&] {
        auto* form = dynamic_cast<BatchExportDialog*>(QApplication::activeModalWidget());
        formShown = form != nullptr;
        if (form) form->closeButton()->click();
    };
    asker.expect(QStringLiteral("文件没有保存！保存否？"), Answer::Cancel);
    QTimer::singleShot(0, &window, closeForm);
    command->trigger();
    EXPECT_FALSE(formShown);
    QApplication::processEvents();

    // No: the form opens; the open test, its file and its undo stay as they were.
    asker.expect(QStringLiteral("文件没有保存！保存否？"), Answer::No);
    QTimer::singleShot(0, &window, closeForm);
    command->trigger();
    EXPECT_TRUE(formShown);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(s.CurrentFilePath, path);
    EXPECT_TRUE(s.DataModified);
    EXPECT_EQ(s.test.ReadingCount, readings);
    EXPECT_EQ(s.test.RecordTable[1].Values[Value::Gauge1], 0.77f);
    EXPECT_EQ(window.action("mnuEdit", "miEUndo")->isEnabled(), undo);
}
