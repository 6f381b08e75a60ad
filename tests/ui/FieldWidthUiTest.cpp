// Boxes whose texts go into fixed fields take no more than the field holds in the file's code
// page: ten Chinese characters in a 20-byte header item, thirty in a mark's 60-byte text, sixty
// in the print settings' 120-byte header, typed or pasted, so that no save cuts a name.
#include "UiTestSupport.h"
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
