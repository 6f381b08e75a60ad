// The jack and sensor dialog of transferred readings through its widgets: a wrong box keeps the
// dialog open on it, a confirmation writes the header and the copy, "退出" writes nothing.
#include "UiTestSupport.h"
#include "ui/info/TransferredJackDialog.h"

#include "core/platform/Asker.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vrt;

TEST(TransferredJackUi, ABoxThatIsNoNumberKeepsTheDialogAndAConfirmationWritesTheCopy) {
    ensureApp();
    Session s;
    // A marker set before the dialog exists, so any write to this field shows up as a change from
    // "gg".
    setHeaderText(s.test.RecordTable, 7, Field::A, u"gg");
    ScriptedAsker asker;
    TransferredJackDialog dialog(s, asker);
    dialog.box(1)->setText(QStringLiteral("63"));
    dialog.box(2)->setText(QStringLiteral("5000"));
    dialog.box(3)->setText(QStringLiteral("1"));
    dialog.box(5)->setText(QStringLiteral("80"));
    dialog.box(6)->setText(QStringLiteral("abc"));
    // Scripted before OK is pressed, because the message comes up during that call.
    asker.expect(QStringLiteral("请输入数字！"));
    dialog.pressOk();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Boxes 1, 2, 3 and 5 held numbers, yet the marker still stands: one bad box holds back this
    // write too.
    EXPECT_EQ(headerText(s.test.RecordTable, 7, Field::A), u"gg");

    // Only the bad box is retyped; the second OK relies on the dialog keeping the other texts,
    // such as the 63 checked below.
    dialog.box(6)->setText(QStringLiteral("1.8"));
    dialog.forceSensorOption()->setChecked(true);
    dialog.pressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(headerText(s.test.RecordTable, 7, Field::A), u"7K2A");
    EXPECT_EQ(headerText(s.test.RecordTable, 12, Field::C), u"3");
    EXPECT_EQ(headerText(s.test.RecordTable, 5, Field::E), u"63");
}

TEST(TransferredJackUi, LeavingWritesNothing) {
    ensureApp();
    Session s;
    setHeaderText(s.test.RecordTable, 7, Field::A, u"gg");
    // Copied before the dialog is built, so the comparison also covers its constructor.
    const RowTable before = s.test.RecordTable;
    ScriptedAsker asker;
    TransferredJackDialog dialog(s, asker);
    // Gives the dialog an unsaved edit to discard.
    dialog.box(1)->setText(QStringLiteral("70"));
    dialog.reject();
    EXPECT_TRUE(s.test.RecordTable == before);
}
