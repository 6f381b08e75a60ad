// The channel dialog through its widgets: a gauge taken out of use is one undo step that
// is kept in the header; "退出" leaves the records byte for byte.
#include "UiTestSupport.h"
#include "ui/info/ChannelDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace vrt;
using namespace vrt::uitests;

namespace {

QByteArray channelPackedRows(const Session& s) {
    QByteArray bytes(qsizetype(RowTable::RowCount) * RecordRow::DiskSize, '\0');
    for (int r = 0; r < RowTable::RowCount; ++r)
        s.test.RecordTable[r].pack(bytes.data() + qsizetype(r) * RecordRow::DiskSize);
    return bytes;
}

// Runs "通道设置" and hands its dialog to `use` while it is shown.
bool withChannelDialog(MainWindow& window, const std::function<void(ChannelDialog&)>& use) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = dynamic_cast<ChannelDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            use(*dialog);
        }
    });
    window.runCommand(QStringLiteral("miPtd"));
    return shown;
}

TEST(ChannelDialogUi, AGaugeTakenOutOfUseIsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const Session& s = window.session();
    ASSERT_EQ(s.test.ChannelEnabled[1], 1);
    ASSERT_TRUE(withChannelDialog(window, [](ChannelDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"通道设置");
        d.gaugeBox(1)->setChecked(false);
        d.accept();
    }));
    EXPECT_EQ(s.test.ChannelEnabled[1], 0);
    EXPECT_EQ(headerText(s.test.RecordTable, 32, Field::A), u"0");
    EXPECT_TRUE(s.DataModified);
    EXPECT_TRUE(window.action("mnuEdit", "miEUndo")->isEnabled());

    window.runCommand(QStringLiteral("miEUndo"));
    EXPECT_EQ(s.test.ChannelEnabled[1], 1);
    EXPECT_EQ(headerText(s.test.RecordTable, 32, Field::A), u"1");
}

TEST(ChannelDialogUi, LeavingOrAnUnchangedConfirmationKeepsTheRecordsByteForByte) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QByteArray opened = channelPackedRows(window.session());
    for (bool confirm : {false, true}) {
        ASSERT_TRUE(withChannelDialog(window, [confirm](ChannelDialog& d) {
            if (confirm) {
                d.accept();
                return;
            }
            d.gaugeBox(0)->setChecked(false);
            d.reject();
        }));
        EXPECT_EQ(channelPackedRows(window.session()), opened);
        EXPECT_FALSE(window.session().DataModified);
        EXPECT_FALSE(window.action("mnuEdit", "miEUndo")->isEnabled());
    }
}

} // namespace
