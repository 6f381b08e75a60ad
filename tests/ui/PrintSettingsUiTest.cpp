// The print settings, table settings and about box from the main window: a section switched
// off through its box changes what the report composes, and "退出" writes nothing.
#include "UiTestSupport.h"
#include "ui/report/AboutDialog.h"
#include "ui/report/PrintPreviewWindow.h"
#include "ui/report/PrintSettingsDialog.h"
#include "ui/report/TableSettingsDialog.h"

#include "core/platform/Asker.h"
#include "core/report/ReportComposition.h"
#include "support/OpenedFixture.h"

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
    composeReport(doc, s);
    QStringList sections;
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
    EXPECT_EQ(caption, u"关于 VRT"_qs);
    EXPECT_EQ(version, u"VRT 静力载荷数据处理软件  版本 3.8.0"_qs);
    EXPECT_TRUE(window.windowTitle().startsWith(version.section(u"  版本 "_qs, 0, 0) + u' '));
}

namespace {

void typeText(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    for (QChar c : text) key(edit, c.unicode(), QString(c));
}

// The print settings dialog on the hand-made test, answering through a script.
class PrintSettingsOnATest : public testing::Test {
protected:
    PrintSettingsOnATest() {
        ensureApp();
        dialog = std::make_unique<PrintSettingsDialog>(*s, asker);
    }
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ScriptedAsker asker;
    std::unique_ptr<PrintSettingsDialog> dialog;
};

} // namespace

TEST_F(PrintSettingsOnATest, TheSamplePageFollowsEveryChangeAsItIsMade) {
    PrintSettingsDialog& d = *dialog;
    auto redrawn = [&d, last = d.sampleDraws()]() mutable {
        const bool more = d.sampleDraws() > last;
        last = d.sampleDraws();
        return more;
    };

    // A margin as it is typed: "2" then "20" moves the sample's top margin each time.
    typeText(d.marginBox(0), u"2"_qs);
    EXPECT_TRUE(redrawn());
    const double two = d.sample().marginTop();
    typeText(d.marginBox(0), u"0"_qs);
    EXPECT_TRUE(redrawn());
    EXPECT_EQ(d.sample().marginTop() - two, 180);

    // A section box, and the header text letter by letter.
    d.sectionBox(4)->click();
    EXPECT_TRUE(redrawn());
    d.tabs()->setCurrentIndex(2);
    if (!d.headerFooterBox(0)->isChecked()) d.headerFooterBox(0)->click();
    redrawn();
    typeText(d.pageBox(0), u"AB"_qs);
    EXPECT_TRUE(redrawn());
    EXPECT_TRUE(d.sample().header().contains(u"AB"));
    EXPECT_TRUE(asker.done());
}

TEST_F(PrintSettingsOnATest, MarginBoxesRefuseWhatLeavesThePageNoRoomNamingTheBox) {
    PrintSettingsDialog& d = *dialog;
    d.tabs()->setCurrentIndex(4);
    d.marginBox(2)->clear();
    // A lone minus sign: refused at once, the box back at "0".
    asker.expect(
        u"左边距增加(毫米)：请输入 0 至 180 之间的数字！（左、右边距增加之和不超过 180）"_qs);
    typeText(d.marginBox(2), u"-"_qs);
    EXPECT_EQ(d.marginBox(2)->text(), u"0"_qs);
    EXPECT_EQ(asker.lastIcon, Icon::Stop);
    // 999 millimetres at the top: "9" stands, "99" is refused, and the box starts again.
    d.marginBox(0)->clear();
    asker.expect(
        u"上边距增加(毫米)：请输入 0 至 54 之间的数字！（上、下边距增加之和不超过 54）"_qs);
    typeText(d.marginBox(0), u"99"_qs);
    EXPECT_EQ(d.marginBox(0)->text(), u"0"_qs);
    EXPECT_TRUE(asker.done());
    // What the box takes is what the settings get.
    d.marginBox(0)->clear();
    typeText(d.marginBox(0), u"12"_qs);
    EXPECT_EQ(d.settingsCopy().text(41, Field::B), u"12"_qs);
    // The bottom box then takes what the top leaves; the box typed in is the one refused.
    d.marginBox(1)->clear();
    asker.expect(
        u"下边距增加(毫米)：请输入 0 至 42 之间的数字！（上、下边距增加之和不超过 54）"_qs);
    typeText(d.marginBox(1), u"50"_qs);
    EXPECT_EQ(d.marginBox(1)->text(), u"0"_qs);
    EXPECT_EQ(d.marginBox(0)->text(), u"12"_qs);
    EXPECT_TRUE(asker.done());
}
