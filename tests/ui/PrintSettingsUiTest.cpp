// The print settings, table settings and about box from the main window: a section switched
// off through its box changes what the report composes, and "退出" writes nothing.
#include "UiTestSupport.h"
#include "ui/report/AboutDialog.h"
#include "ui/report/PrintPreviewWindow.h"
#include "ui/report/PrintSettingsDialog.h"
#include "ui/report/TableSettingsDialog.h"

#include "core/platform/Asker.h"
#include "core/report/ReportComposition.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

QByteArray settingsFileBytes() {
    QFile f(SettingsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `act` on the modal dialog of type D once the command has shown it.
template <typename D> void onPrintSettingsDialog(std::function<void(D&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (auto* d = dynamic_cast<D*>(dialog)) {
            act(*d);
        } else {
            ADD_FAILURE() << "no dialog";
            if (dialog) dialog->reject();
        }
    });
}

QStringList composedSections(const Session& s) {
    ReportDocument doc;
    QStringList sections = composeReport(doc, s).omitted;
    // The summary is printed: it is in the report when its title is.
    if (!doc.calls().filter(QStringLiteral("数据汇总表")).isEmpty()) sections << u"汇总表"_qs;
    return sections;
}

} // namespace

TEST(PrintSettingsUi, ASectionSwitchedOffLeavesTheReportAndTheFileFollows) {
    OpenWindow w;
    MainWindow& window = *w.window;
    ASSERT_TRUE(writeSettingsFile(window.session().options.SettingsTable).ok);
    const QStringList before = composedSections(window.session());
    ASSERT_TRUE(before.contains(u"汇总表"_qs));
    EXPECT_TRUE(window.action("mnuFile", "miFPageSetup")->isEnabled());

    int draws = 0;
    onPrintSettingsDialog<PrintSettingsDialog>([&](PrintSettingsDialog& d) {
        EXPECT_EQ(d.tabs()->count(), 6);
        EXPECT_TRUE(d.sectionBox(1)->isChecked());
        d.tabs()->setCurrentIndex(0);
        d.sectionBox(1)->click(); // "汇总表" off
        draws = d.sampleDraws();
        d.okButton()->click();
    });
    window.runCommand("miFPageSetup");
    EXPECT_GE(draws, 1);
    const QStringList after = composedSections(window.session());
    EXPECT_FALSE(after.contains(u"汇总表"_qs));
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(window.session().options.SettingsTable.text(1, Field::B), u"0"_qs);
    EXPECT_EQ(settingsFileBytes().size(), 32160);
    EXPECT_TRUE(readSettingsFile(SettingsFilePath()) == window.session().options.SettingsTable);
    // The preview shows the same composition.
    ScriptedAsker asker;
    PrintPreviewWindow preview(window.session(), asker, nullptr);
    EXPECT_FALSE(preview.statusText().contains(u"汇总表"));
}

TEST(PrintSettingsUi, ExitAfterChangesLeavesTheSettingsFileByteIdentical) {
    OpenWindow w;
    MainWindow& window = *w.window;
    ASSERT_TRUE(writeSettingsFile(window.session().options.SettingsTable).ok);
    const QByteArray file = settingsFileBytes();
    const SettingsRecords table = window.session().options.SettingsTable;
    onPrintSettingsDialog<PrintSettingsDialog>([](PrintSettingsDialog& d) {
        d.styleBox(4)->click();     // a style box redraws (and stores into the copy)
        d.signatureBox(0)->click(); // so does a signature line
        d.restoreButton()->click(); // and the defaults
        d.marginBox(0)->setText(u"15"_qs);
        d.exitButton()->click();
    });
    window.runCommand("miFPageSetup");
    EXPECT_EQ(settingsFileBytes(), file);
    EXPECT_TRUE(window.session().options.SettingsTable == table);
    EXPECT_FALSE(window.session().DataModified);

    onPrintSettingsDialog<TableSettingsDialog>([](TableSettingsDialog& d) {
        d.restoreButton()->click();
        d.actualTimesBox()->click();
        d.reject();
    });
    window.runCommand("miPparameterSetup");
    EXPECT_EQ(settingsFileBytes(), file);
    EXPECT_TRUE(window.session().options.SettingsTable == table);
}

TEST(PrintSettingsUi, TableSettingsOkWritesAndTheAboutBoxShowsTheVersion) {
    OpenWindow w;
    MainWindow& window = *w.window;
    onPrintSettingsDialog<TableSettingsDialog>([](TableSettingsDialog& d) {
        d.colourModeOption(true)->click();
        EXPECT_EQ(d.colourLabel(0)->text(), u"奇数级背景色"_qs);
        d.timeOption(1)->click();
        d.includeBox()->click();
        d.okButton()->click();
    });
    window.runCommand("miPparameterSetup");
    const SettingsRecords& s = window.session().options.SettingsTable;
    EXPECT_EQ(s.text(61, Field::A), u"1"_qs);
    EXPECT_EQ(s.text(60, Field::B), u"1"_qs);
    EXPECT_EQ(s.text(94, Field::A), u"1"_qs);
    EXPECT_TRUE(readSettingsFile(SettingsFilePath()) == s);

    QString caption, version;
    onPrintSettingsDialog<AboutDialog>([&](AboutDialog& d) {
        caption = d.windowTitle();
        version = d.versionLabel()->text();
        key(&d, Qt::Key_Escape);
    });
    window.runCommand("miHAbout");
    EXPECT_EQ(caption, u"关于  VRT"_qs);
    EXPECT_EQ(version, u"VRT桩基静力载荷测试数据处理系统  版本 3.8.0"_qs);
}
