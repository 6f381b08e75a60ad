// Boxes whose texts go into fixed fields take no more than the field holds in the file's code
// page: ten Chinese characters in a 20-byte header item, thirty in a mark's 60-byte text, sixty
// in the print settings' 120-byte header, typed or pasted, so that no save cuts a name.
#include "UiTestSupport.h"
#include "ui/app/FieldWidthValidator.h"
#include "ui/charts/CurveMarkDialog.h"
#include "ui/info/EquipmentDialog.h"
#include "ui/report/PrintSettingsDialog.h"

#include "support/OpenedFixture.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Types `count` characters one by one, as the keyboard does, and returns what the box holds.
QString typeInto(QLineEdit* box, int count) {
    box->clear();
    for (int k = 0; k < count; ++k) box->insert(QStringLiteral("桩"));
    return box->text();
}

} // namespace

TEST(FieldWidthUi, BoxesTakeWhatTheirFieldHolds) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ScriptedAsker asker;
    EquipmentDialog equipment(*s, asker);
    EXPECT_EQ(typeInto(equipment.engineerBox(), 12).size(), 10);
    CurveMarkDialog marks(*s, std::nullopt);
    EXPECT_EQ(typeInto(marks.box(2), 40).size(), 30);
    PrintSettingsDialog settings(*s, asker);
    EXPECT_EQ(typeInto(settings.pageBox(0), 80).size(), 60);
    // Letters and digits take a byte each: the whole width.
    equipment.engineerBox()->clear();
    equipment.engineerBox()->insert(QString(25, u'A'));
    EXPECT_EQ(equipment.engineerBox()->text(), QString(20, u'A'));
}

// A box of a one-line field takes no line break or tab, pasted or inserted, and says what it takes
// when it refuses one: the file's field holds one line, and a line break saved there made the
// program's own file open as damaged.
TEST(FieldWidthUi, BoxesTakeOneLineAndSayWhatTheyTake) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ScriptedAsker asker;
    EquipmentDialog equipment(*s, asker);
    QLineEdit* box = equipment.engineerBox();
    box->setText(QStringLiteral("张三"));
    int refused = 0;
    QObject::connect(box, &QLineEdit::inputRejected, [&] { ++refused; });
    box->end(false);
    box->insert(QStringLiteral("\n李四"));
    box->insert(QStringLiteral("\t"));
    EXPECT_EQ(box->text(), u"张三");
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(oneLineFieldText(20),
              u"这里只能输入一行文字，不能有换行、制表符等控制字符，最多 20 个字节（10 个汉字）。");
}
