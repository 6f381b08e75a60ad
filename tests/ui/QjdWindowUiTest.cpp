// The jack and sensor parameter file window through its widgets: opened from the menu with no
// file in hand, a file opened, a sensor modified in the record dialog and a jack deleted, each
// written to the file, and the open test left alone.
#include "UiTestSupport.h"
#include "core/platform/Asker.h"
#include "ui/info/JackSensorFileDialog.h"
#include "ui/info/JackSensorRecordDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// Writes three known records to a file, edits it through two nested modal dialogs, and compares
// the final bytes with the same changes made in memory. A command or click that opens a modal
// dialog does not return until it closes, so the steps for each dialog sit in a zero-delay timer
// queued before the call that opens it. File names and answers are likewise queued on the asker
// before the action that asks for them.
QByteArray qjdWindowRecords(const std::vector<QjdRecord>& records) {
    QByteArray bytes(qsizetype(records.size()) * QjdRecord::DiskSize, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k].pack(bytes.data() + qsizetype(k) * QjdRecord::DiskSize);
    return bytes;
}

// A file that cannot be opened reads as empty, which then fails the comparison with the expected
// records.
QByteArray qjdWindowFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(QjdWindowUi, OpenModifyAndDeleteThroughTheWidgetsWriteTheFile) {
    OpenWindow w;
    MainWindow& window = *w.window;
    ASSERT_TRUE(window.action("mnuFile", "miFqjd")->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qjd.qjd"));
    std::vector<QjdRecord> records(3);
    records[0].Number.setText(u"J-1");
    records[0].Value1 = 5000;
    records[0].Value2 = 63;
    // Kind 1 puts this record in the sensor grid, grid(true); the other two keep the default and
    // land in the jack grid, which gives the row counts of 1 and 2 below.
    records[1].Kind = 1;
    records[1].Type = 1;
    records[1].Number.setText(u"S-1");
    records[1].Value1 = 80;
    records[1].Value2 = 1.8f;
    records[2].Number.setText(u"J-2");
    records[2].Type = 1;
    {
        // The inner scope closes the file, so its bytes are flushed before the dialog reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(qjdWindowRecords(records));
    }
    ScriptedAsker asker;
    window.setAsker(asker);
    bool shown = false, recordDialogShown = false;
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<JackSensorFileDialog*>(QApplication::activeModalWidget());
        // Without the expected dialog `shown` stays false and the check after the command fails.
        if (!form) return;
        shown = true;
        EXPECT_EQ(form->windowTitle(), u"生成千斤顶、传感器参数文件");
        EXPECT_FALSE(form->addButton(false)->isEnabled());
        EXPECT_FALSE(form->deleteButton(true)->isEnabled());
        EXPECT_EQ(form->grid(false)->rowCount(), 0);

        asker.expectFile(QStringLiteral("打开文件"), path);
        form->openAction()->trigger();
        ASSERT_EQ(form->grid(false)->rowCount(), 2);
        ASSERT_EQ(form->grid(true)->rowCount(), 1);
        EXPECT_EQ(form->grid(false)->item(1, 1)->text(), u"J-2");
        EXPECT_EQ(form->grid(false)->item(1, 2)->text(), u"双油路");
        // Column 7 counts within the grid: J-2 is the third record of the file but the second
        // jack. Once J-1 is deleted it shows 1.
        EXPECT_EQ(form->grid(false)->item(1, 7)->text(), u"2");
        EXPECT_TRUE(form->modifyButton(true)->isEnabled());

        // The sensor's sensitivity changed in the record dialog.
        QTimer::singleShot(0, [&] {
            // The record dialog is now the active modal widget, on top of the file dialog.
            auto* d = dynamic_cast<JackSensorRecordDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            recordDialogShown = true;
            EXPECT_EQ(d->valueLabel(1)->text(), u"灵敏度mV/V：");
            EXPECT_FALSE(d->valueBox(0)->isEnabled());
            EXPECT_EQ(d->valueBox(1)->text(), u"1.8");
            d->valueBox(1)->setText(QStringLiteral("2.05"));
            asker.expect(QStringLiteral("修改成功！"));
            d->pressOk();
        });
        // The row is made current first, as the button has no other way here to be told which
        // record is meant.
        form->grid(true)->setCurrentCell(0, 1);
        form->modifyButton(true)->click();
        // The grid shows three decimals, so 2.05 typed in the box reads 2.050.
        EXPECT_EQ(form->grid(true)->item(0, 4)->text(), u"2.050");

        // The first jack deleted: the records after it move up.
        asker.expect(QStringLiteral("是否确认删除本条数据？"), Answer::Yes)
            .expect(QStringLiteral("删除成功！"));
        form->grid(false)->setCurrentCell(0, 1);
        form->deleteButton(false)->click();
        EXPECT_EQ(form->grid(false)->rowCount(), 1);
        EXPECT_EQ(form->grid(false)->item(0, 7)->text(), u"1");
        // Closes the file dialog so that runCommand can return.
        form->reject();
    });
    window.runCommand(QStringLiteral("miFqjd"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(recordDialogShown);
    EXPECT_TRUE(asker.done());
    // Changed before the erase, while the sensor is still at index 1; afterwards it is at index 0.
    records[1].Value2 = 2.05f;
    records.erase(records.begin());
    EXPECT_EQ(qjdWindowFile(path), qjdWindowRecords(records));
    // The edits went to the parameter file alone, so the open test is neither modified nor given
    // an undo step.
    EXPECT_FALSE(window.session().DataModified);
    EXPECT_FALSE(window.action("mnuEdit", "miEUndo")->isEnabled());
}

} // namespace
