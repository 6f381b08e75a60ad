// The test-kind options of the standard and new-test dialogs: one per family, left to right in
// the order engineers know them, each with its family's caption.
#include "UiTestSupport.h"
#include "ui/files/NewTestDialog.h"
#include "ui/standards/StandardSelectionDialog.h"

#include <QLayout>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// The captions of the options in the row that holds `option`, left to right.
QStringList optionRow(const QRadioButton* option) {
    QStringList captions;
    const QLayout* row = option->parentWidget()->layout();
    for (int i = 0; i < row->count(); ++i)
        if (const auto* button = qobject_cast<const QRadioButton*>(row->itemAt(i)->widget()))
            captions << button->text();
    return captions;
}

const QStringList RowOrder{"单桩", "地基", "抗拔", "水平", "锚杆", "自平衡"};
const std::pair<FamilyId, const char16_t*> Captions[] = {
    {FamilyId::CompressionPile, u"单桩"}, {FamilyId::Plate, u"地基"},
    {FamilyId::Uplift, u"抗拔"},          {FamilyId::Horizontal, u"水平"},
    {FamilyId::Anchor, u"锚杆"},          {FamilyId::SelfBalanced, u"自平衡"}};

TEST(KindOptionsUi, BothDialogsOfferEveryFamilyInTheSameOrder) {
    OpenWindow w;
    MainWindow& window = *w.window;
    bool standardShown = false;
    window.setStandardDialogHook([&](StandardSelectionDialog& dialog) {
        standardShown = true;
        EXPECT_EQ(optionRow(dialog.option(FamilyId::CompressionPile)), RowOrder);
        for (const auto& [family, caption] : Captions)
            EXPECT_EQ(dialog.option(family)->text(), QString::fromUtf16(caption));
        dialog.reject();
    });
    window.runCommand("miPgfxz");

    bool newTestShown = false;
    window.setNewTestDialogHook([&](NewTestDialog& dialog) {
        newTestShown = true;
        EXPECT_EQ(optionRow(dialog.kindOption(FamilyId::CompressionPile)), RowOrder);
        for (const auto& [family, caption] : Captions)
            EXPECT_EQ(dialog.kindOption(family)->text(), QString::fromUtf16(caption));
        // An option chooses its own family.
        dialog.kindOption(FamilyId::Plate)->click();
        EXPECT_EQ(dialog.logic().view().testKind, FamilyId::Plate);
        dialog.reject();
    });
    window.runCommand("miFNew");
    EXPECT_TRUE(standardShown);
    EXPECT_TRUE(newTestShown);
}

} // namespace
