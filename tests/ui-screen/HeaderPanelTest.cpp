// The header panel of the main window on a screen of 1024 x 700: the labels of a row share its
// width by what their texts need, so a date is not cut beside a project name that leaves half its
// label empty.
#include "UiTestSupport.h"

#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

TEST(HeaderPanel, EachRowGivesItsWidthToTheTextsThatNeedIt) {
    for (const char* fixture : {"slow-test.vrt", "selfbalanced-converted.zph", "horizontal-rows.vwy",
                                "anchor-cycles.vrt", "plate-rebound.vrt"}) {
        SCOPED_TRACE(fixture);
        OpenWindow w(fixture);
        MainWindow& window = *w.window;
        window.setGeometry(window.screen()->availableGeometry());
        QCoreApplication::processEvents();
        for (int i = 0; i < 6; ++i) {
            QLabel* label = window.headerLabel(i);
            // Every text of these tests fits its row: none is cut.
            EXPECT_FALSE(label->text().endsWith(u'…')) << i << " " << label->text().toStdString();
            EXPECT_TRUE(label->toolTip().isEmpty() || i == 0) << i;
        }
        // The labels of a row still fill it side by side.
        const auto right = [&](int i) { return window.headerLabel(i)->geometry().right(); };
        const auto left = [&](int i) { return window.headerLabel(i)->geometry().left(); };
        EXPECT_LT(right(0), left(1));
        for (int i = 3; i < 6; ++i) EXPECT_LT(right(i - 1), left(i));
        EXPECT_NEAR(right(1), right(5), 4);
    }
}
