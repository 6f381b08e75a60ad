// The equipment dialog through its widgets: the factor follows the boxes, a confirmed change is
// one undo step, "退出" leaves the records byte for byte.
#include "UiTestSupport.h"
#include "ui/info/EquipmentDialog.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// Packs every row of the record table, used or not, into one array, each at its own DiskSize
// offset, so that comparing two arrays compares the whole table at once. The zero fill gives bytes
// that pack might leave alone the same value in both.
QByteArray equipmentPackedRows(const Session& s) {
    QByteArray bytes(qsizetype(RowTable::RowCount) * RecordRow::DiskSize, '\0');
    for (int r = 0; r < RowTable::RowCount; ++r)
        s.test.RecordTable[r].pack(bytes.data() + qsizetype(r) * RecordRow::DiskSize);
    return bytes;
}

// The timer is queued before the command because a modal dialog holds runCommand until it closes;
// the callback then runs inside the dialog's event loop. The callback has to close the dialog, or
// the command does not return. The result is false if no equipment dialog was the active modal
// widget when the timer fired.
bool withEquipmentDialog(MainWindow& window, const std::function<void(EquipmentDialog&)>& use) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = dynamic_cast<EquipmentDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            use(*dialog);
        }
    });
    window.runCommand(QStringLiteral("miPSB"));
    return shown;
}

TEST(EquipmentDialogUi, TheFactorFollowsTheBoxesAndAChangeIsOneUndoStep) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const Session& s = window.session();
    const QString jacksBefore = headerText(s.test.RecordTable, 6, Field::A);
    ASSERT_TRUE(withEquipmentDialog(window, [](EquipmentDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"设备信息");
        // The factor is checked with the regression option off, after all five boxes it is tested
        // against are filled.
        d.regressionOption()->setChecked(false);
        d.pressureBox()->setText(QStringLiteral("63"));
        d.outputBox()->setText(QStringLiteral("5000"));
        d.rangeBox()->setText(QStringLiteral("80"));
        d.sensitivityBox()->setText(QStringLiteral("1.8"));
        d.jacksBox()->setText(QStringLiteral("1"));
        EXPECT_EQ(d.factorBox()->text(), u"0.340");
        // Only the number of jacks changes here, and doubling it halves the factor from 0.340 to
        // 0.170.
        d.jacksBox()->setText(QStringLiteral("2"));
        EXPECT_EQ(d.factorBox()->text(), u"0.170");
        d.pressOk();
    }));
    EXPECT_EQ(headerText(s.test.RecordTable, 6, Field::A), u"2");
    EXPECT_TRUE(s.DataModified);
    // One undo must bring back the jack count read before the dialog was opened.
    window.runCommand(QStringLiteral("miEUndo"));
    EXPECT_EQ(headerText(s.test.RecordTable, 6, Field::A), jacksBefore);
}

TEST(EquipmentDialogUi, LeavingOrAnUnchangedConfirmationKeepsTheRecordsByteForByte) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QByteArray opened = equipmentPackedRows(window.session());
    // The first pass edits a box and leaves by reject, the second confirms without touching
    // anything. Both are compared with the bytes taken before the first, so an edit that survived
    // the rejection would show up in either pass.
    for (bool confirm : {false, true}) {
        ASSERT_TRUE(withEquipmentDialog(window, [confirm](EquipmentDialog& d) {
            if (confirm) {
                d.pressOk();
                return;
            }
            d.jackNumberBox()->setText(QStringLiteral("J-1"));
            d.reject();
        }));
        EXPECT_EQ(equipmentPackedRows(window.session()), opened);
        EXPECT_FALSE(window.session().DataModified);
        EXPECT_FALSE(window.action("mnuEdit", "miEUndo")->isEnabled());
    }
}

} // namespace
