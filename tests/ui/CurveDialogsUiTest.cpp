// The dialogs of the curve menu run from the main window through their widgets: the curve
// options previewing a step on the chart, "退出" putting it back, "确定" keeping it; a mark
// proposed at the point last under the pointer, located, drawn and undone; creep times typed and
// set for every level; several files compared from one choice.
#include "UiTestSupport.h"
#include "ui/charts/ChartView.h"
#include "ui/charts/CreepTimesDialog.h"
#include "ui/charts/CurveMarkDialog.h"
#include "ui/charts/CurveOptionsDialog.h"
#include "ui/charts/HorizontalMarkDialogs.h"

#include "core/base/VbNumber.h"
#include "core/model/Helpers.h"
#include "core/platform/Asker.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

double chartSettlementScale(MainWindow& window) {
    const auto mapping = window.chart()->displayList().mapping();
    return mapping ? mapping->y.scale : 0;
}

// Fixes the steps by hand and types a displacement maximum of 25 mm (a step of 5 mm).
void typeSettlementMaximum(CurveOptionsDialog& dialog) {
    if (dialog.automaticBox()->isChecked()) dialog.automaticBox()->click();
    dialog.settlementBox()->selectAll();
    key(dialog.settlementBox(), Qt::Key_2, QStringLiteral("2"));
    key(dialog.settlementBox(), Qt::Key_5, QStringLiteral("5"));
}

TEST(CurveDialogsUi, CurveOptionsPreviewAStepAndExitPutsItBack) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCQS");
    const Session& s = window.session();
    const float settlement = s.test.AxisStepSettlement;
    const double scale = chartSettlementScale(window);
    double previewScale = 0;
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<CurveOptionsDialog&>(d);
        typeSettlementMaximum(dialog);
        EXPECT_EQ(s.test.AxisStepSettlement, 5.0f);
        previewScale = chartSettlementScale(window);
        dialog.close(); // the close box leaves as "退出" does
    });
    window.runCommand("miCzb");
    EXPECT_NEAR(previewScale, -200.0 / 5.0, 1e-9);
    EXPECT_EQ(s.test.AxisStepSettlement, settlement);
    EXPECT_FALSE(s.test.ManualAxes);
    EXPECT_FALSE(s.DataModified);
    EXPECT_EQ(chartSettlementScale(window), scale);
}

TEST(CurveDialogsUi, CurveOptionsOkKeepsTheStepWithoutAnUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCQS");
    const Session& s = window.session();
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<CurveOptionsDialog&>(d);
        typeSettlementMaximum(dialog);
        dialog.accept();
    });
    window.runCommand("miCzb");
    EXPECT_EQ(s.test.AxisStepSettlement, 5.0f);
    EXPECT_TRUE(s.test.ManualAxes);
    EXPECT_TRUE(s.DataModified);
    EXPECT_TRUE(window.action("barStandard", "miFSave")->isEnabled());
    EXPECT_NEAR(chartSettlementScale(window), -200.0 / 5.0, 1e-9);
    // Steps fixed by the engineer are kept by undo and redo, as those of the scale bars are.
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

// "确定" with a displacement maximum that is no number tells why by the box's name and keeps
// the dialog open on that box; the step the chart shows is kept until a number is typed.
TEST(CurveDialogsUi, CurveOptionsOkRefusesAMaximumThatIsNoNumber) {
    ScriptedAsker asker;
    OpenWindow w;
    MainWindow& window = *w.window;
    window.setAsker(asker);
    window.runCommand("miCQS");
    const Session& s = window.session();
    bool stayedOpen = false;
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<CurveOptionsDialog&>(d);
        typeSettlementMaximum(dialog);
        dialog.settlementBox()->selectAll();
        for (QChar c : QStringLiteral("abc")) key(dialog.settlementBox(), 0, QString(c));
        ASSERT_EQ(dialog.settlementBox()->text(), u"abc");
        asker.expect(QStringLiteral("Y轴位移最大值：请输入大于 0 的数字！（现为“abc”）"));
        dialog.accept();
        stayedOpen = dialog.isVisible();
        EXPECT_EQ(asker.lastIcon, Icon::Exclamation);
        EXPECT_EQ(dialog.settlementBox()->selectedText(), u"abc");
        EXPECT_EQ(s.test.AxisStepSettlement, 5.0f); // the last step typed stays on show
        dialog.settlementBox()->setText(QString());
        typeSettlementMaximum(dialog);
        dialog.accept();
    });
    window.runCommand("miCzb");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(s.test.AxisStepSettlement, 5.0f);
    EXPECT_TRUE(s.test.ManualAxes);
}

} // namespace

namespace {

TEST(CurveDialogsUi, TheMarkDialogProposesThePointLastUnderThePointer) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCQS");
    const Session& s = window.session();
    ChartView* chart = window.chart();
    const auto mapping = chart->displayList().mapping();
    ASSERT_TRUE(mapping);
    const LevelSummaryRow level = s.derived.LevelSummary.at(2);
    const auto pointer = [chart](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    };
    // Over the level's point, then away over the plot and off the chart towards the menu.
    const QPointF point = *chart->toWidget(
        {mapping->x.toUnits(level.Load), mapping->y.toUnits(level.CumulativeSettlement)});
    pointer(point);
    pointer(point + QPointF(40, -60));
    pointer(QPointF(chart->width() - 2, 2));
    ScriptedAsker asker;
    asker.expect(QStringLiteral("在当前位置标记？"), Answer::Yes);
    window.setAsker(asker);
    QString load, displacement;
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<CurveMarkDialog&>(d);
        load = dialog.box(0)->text();
        displacement = dialog.box(1)->text();
        dialog.reject();
    });
    window.runCommand("miCBJ");
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(load.toDouble(), level.Load);
    EXPECT_EQ(
        displacement,
        formatNumber(FormatSettlement(float(level.CumulativeSettlement), 5).toFloat(), u"##0.00"));
}

TEST(CurveDialogsUi, AMarkTypedAsADisplacementIsLocatedDrawnAndUndone) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCQS");
    const Session& s = window.session();
    const float settlement = float(s.derived.LevelSummary.at(1).CumulativeSettlement);
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<CurveMarkDialog&>(d);
        dialog.box(1)->setFocus();
        key(dialog.box(1), Qt::Key_X, QStringLiteral("x")); // no letters in a number box
        for (QChar c : formatNumber(settlement, u"##0.00"))
            key(dialog.box(1), c.unicode(), QString(c));
        key(dialog.box(2), Qt::Key_A, QStringLiteral("A"));
        dialog.accept();
    });
    window.runCommand("miCBJ");
    EXPECT_EQ(headerText(s.test.RecordTable, 51, Field::C), formatNumber(settlement, u"##0.00"));
    EXPECT_EQ(headerNumber(s.test.RecordTable, 50, Field::C),
              std::optional<double>(s.derived.LevelSummary.at(1).Load));
    EXPECT_TRUE(s.DataModified);
    bool drawn = false;
    for (const DrawCall& c : window.chart()->calls())
        drawn = drawn || (c.kind == DrawCall::Kind::Text && c.text == u"A");
    EXPECT_TRUE(drawn);
    window.runCommand("miEUndo");
    EXPECT_EQ(headerText(s.test.RecordTable, 52, Field::C), QString());
}

// A horizontal test's load axis holds ten load steps at least: "确定" with a top below them is
// refused by name and with the least top, and the dialog stays open on the box.
TEST(CurveDialogsUi, CurveOptionsRefuseAHorizontalLoadAxisBelowTenLoadSteps) {
    ScriptedAsker asker;
    OpenWindow w;
    MainWindow& window = *w.window;
    window.setAsker(asker);
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"));
    window.runCommand("miCh0y");
    const Session& s = window.session();
    bool stayedOpen = false;
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<CurveOptionsDialog&>(d);
        dialog.automaticBox()->click();
        dialog.loadBox()->selectAll();
        for (QChar c : QStringLiteral("200")) key(dialog.loadBox(), c.unicode(), QString(c));
        asker.expect(QStringLiteral("X轴荷载最大值不能小于 10 级荷载（400 kN）"));
        dialog.accept();
        stayedOpen = dialog.isVisible();
        EXPECT_EQ(dialog.loadBox()->selectedText(), u"200");
        dialog.loadBox()->selectAll();
        for (QChar c : QStringLiteral("600")) key(dialog.loadBox(), c.unicode(), QString(c));
        dialog.accept();
    });
    window.runCommand("miCzb");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(asker.done());
    EXPECT_FLOAT_EQ(s.derived.LoadAxisTopSP, 600);
}

// "标记编辑" with levels the ΔY0/ΔH-H chart has no point for (the instrument file has one): the
// refusal names the levels it has with their loads, and the dialog stays open for a correction;
// until it is confirmed the test stays unmodified with nothing to save or undo.
TEST(CurveDialogsUi, HorizontalMarksAtLevelsTheChartLacksAreRefused) {
    ScriptedAsker asker;
    OpenWindow w;
    MainWindow& window = *w.window;
    window.setAsker(asker);
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-instrument.vwy"));
    window.runCommand("miCh0y");
    const Session& s = window.session();
    const RecordRowSP first = s.test.RecordTableSP[20];
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<HorizontalMarkDialog&>(d);
        for (int box = 0; box < 2; ++box) {
            dialog.box(box)->selectAll();
            const QChar digit(u'2' + box);
            key(dialog.box(box), digit.unicode(), QString(digit));
        }
        asker.expect(
            QStringLiteral("曲线上没有第3级，标记未作改动。曲线有第1至第2级（50至100 kN）。"));
        dialog.accept();
        EXPECT_TRUE(asker.done());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.box(1)->text(), u"3"); // as typed, to be corrected
        EXPECT_FALSE(s.DataModified);
        EXPECT_TRUE(s.test.RecordTableSP[20] == first);
        EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
        dialog.box(1)->selectAll();
        key(dialog.box(1), Qt::Key_Backspace);
        dialog.accept();
    });
    window.runCommand("miCBJ");
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(s.DataModified);
    EXPECT_FLOAT_EQ(s.test.RecordTableSP[20].Number, 1); // the second level
    EXPECT_FLOAT_EQ(s.test.RecordTableSP[21].Number, 0);
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());
}

// The level boxes of "标记编辑" as the focus leaves them: the first with six digits shows "0",
// the second left empty shows "0", and OK then removes both marks.
TEST(CurveDialogsUi, HorizontalMarkLevelBoxesShowZeroAsTheFocusLeaves) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"));
    window.runCommand("miCh0y");
    const Session& s = window.session();
    ASSERT_NE(s.test.RecordTableSP[20].Number, 0);
    QString first, second;
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<HorizontalMarkDialog&>(d);
        QApplication::setActiveWindow(&dialog);
        dialog.box(1)->setFocus();
        EXPECT_EQ(dialog.box(1)->text(), QString());
        dialog.box(0)->setFocus();
        dialog.box(0)->selectAll();
        for (QChar c : QStringLiteral("123456")) key(dialog.box(0), c.unicode(), QString(c));
        EXPECT_EQ(dialog.box(0)->text(), u"123456");
        dialog.box(2)->setFocus();
        first = dialog.box(0)->text();
        second = dialog.box(1)->text();
        dialog.accept();
    });
    window.runCommand("miCBJ");
    EXPECT_EQ(first, u"0");
    EXPECT_EQ(second, u"0");
    EXPECT_FLOAT_EQ(s.test.RecordTableSP[20].Number, 0);
}

} // namespace

namespace {

TEST(CurveDialogsUi, CreepTimesTypedForAllLevelsReachTheHeaderRows) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const Session& s = window.session();
    window.setCurveDialogHook([&](QDialog& d) {
        auto& dialog = dynamic_cast<CreepTimesDialog&>(d);
        if (dialog.grid()->rowCount() < 2) {
            ADD_FAILURE() << "no creep levels listed";
            dialog.reject();
            return;
        }
        dialog.chooseRow(2);
        QLineEdit* t2 = dialog.timeBox(1);
        t2->setFocus();
        t2->selectAll();
        key(t2, Qt::Key_4, QStringLiteral("4"));
        key(t2, Qt::Key_5, QStringLiteral("5"));
        EXPECT_EQ(t2->text(), u"45") << "typed characters follow each other";
        dialog.sameBox(1)->setChecked(true);
        dialog.changeButton(1)->click();
        EXPECT_EQ(dialog.grid()->item(0, 3)->text(), u"45");
        dialog.accept();
    });
    window.runCommand("miCJxT1time");
    EXPECT_EQ(headerText(s.test.RecordTable, 73, Field::B), u"45"_qs);
    EXPECT_EQ(headerText(s.test.RecordTable, 74, Field::B), u"45"_qs);
    EXPECT_TRUE(s.DataModified);
}

// Files of the open test's pile number chosen together: each compared curve is named on the chart
// by its file.
TEST(CurveDialogsUi, SeveralFilesChosenAtOnceAreComparedUnderTheirFileNames) {
    OpenWindow w;
    MainWindow& window = *w.window;
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"A.vrt", "B.vrt"}) {
        paths << dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), paths.back()));
    }
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("打开文件"), paths.join(u'\n'));
    window.setAsker(asker);
    window.runCommand("miCcurveDB");
    EXPECT_TRUE(asker.done());
    QStringList texts;
    for (const DrawCall& c : window.chart()->calls())
        if (c.kind == DrawCall::Kind::Text) texts << c.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("A.vrt"))) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("B.vrt")));
    EXPECT_TRUE(window.action("mnuCurve", "miCcurveCloseDB")->isVisible());
    EXPECT_EQ(window.session().view.CompareCount, 3);
}

} // namespace
