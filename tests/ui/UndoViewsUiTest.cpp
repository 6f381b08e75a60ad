// Undo and redo in the window: the header panel, the menus and the chart follow the test a step
// restores, after a pile test was given an anchor standard through the standard dialog.
#include "UiTestSupport.h"
#include "ui/charts/ChartView.h"
#include "ui/standards/StandardSelectionDialog.h"

#include "core/platform/Asker.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

QStringList panelTexts(MainWindow& window) {
    QStringList texts;
    for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

bool chartShows(MainWindow& window, const QString& text) {
    for (const DrawCall& c : window.chart()->calls())
        if (c.kind == DrawCall::Kind::Text && c.text == text) return true;
    return false;
}

// The anchor load-displacement chart writes its load caption beside the top of its load axis.
bool showsAnchorChart(MainWindow& window) {
    for (const DrawCall& c : window.chart()->calls())
        if (c.kind == DrawCall::Kind::Text && c.a == -10 && c.b == 1090) return true;
    return false;
}

TEST(UndoViewsUi, TheHeaderPanelAndTheChartFollowUndoAndRedo) {
    OpenWindow w;
    MainWindow& window = *w.window;
    ScriptedAsker asker;
    asker.expect(QStringLiteral("规范确定需要改变吗？"), Answer::Ok);
    window.setAsker(asker);
    const QStringList pile = panelTexts(window);
    ASSERT_TRUE(chartShows(window, QStringLiteral("Q-s 曲线")));
    window.setStandardDialogHook([](StandardSelectionDialog& dialog) {
        dialog.option(FamilyId::Anchor)->click();
        dialog.list()->setCurrentIndex(0);
        dialog.pressOk();
    });
    window.runCommand("miPgfxz");
    ASSERT_TRUE(asker.done());
    const QStringList anchor = panelTexts(window);
    ASSERT_NE(anchor, pile);
    EXPECT_TRUE(showsAnchorChart(window));

    window.runCommand("miEUndo");
    EXPECT_EQ(panelTexts(window), pile);
    EXPECT_TRUE(chartShows(window, QStringLiteral("Q-s 曲线")));
    EXPECT_TRUE(window.action("barStandard", "miERedo")->isEnabled());

    window.runCommand("miERedo");
    EXPECT_EQ(panelTexts(window), anchor);
    EXPECT_TRUE(showsAnchorChart(window));
}

} // namespace
