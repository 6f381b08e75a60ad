// The header panel of a new test shows the captions its method layout gives for its kind; the
// plate area alone is shown in the panel's two-decimal form.
#include "core/files/HeaderPanel.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestLayout.h"
#include "core/files/NewTestRecords.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::SeededUniform;

TEST(NewTestCaptions, HeaderPanelShowsTheLayoutCaptionsOfEveryKind) {
    struct Case {
        FamilyId kind;
        FamilyId group;
        int code;
        const char16_t* area = u"2.50";
    };
    const Case cases[] = {
        {FamilyId::CompressionPile, FamilyId::CompressionPile, 5},
        {FamilyId::CompressionPile, FamilyId::CompressionPile, 0},
        {FamilyId::Plate, FamilyId::Plate, 155},
        {FamilyId::Plate, FamilyId::Plate, 2, u"2.5"},
        {FamilyId::Plate, FamilyId::Plate, 2, u" 3 "},
        {FamilyId::Uplift, FamilyId::Uplift, 13},
        {FamilyId::SelfBalanced, FamilyId::SelfBalanced, 61},
        {FamilyId::Anchor, FamilyId::Anchor, 20},
        {FamilyId::Anchor, FamilyId::Anchor, 239},
        {FamilyId::Anchor, FamilyId::Anchor, 22},
    };
    Session open;
    validateSettings(open.options.SettingsTable);
    SeededUniform random(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        NewTestForm d(open, StandardCatalogue::shipped());
        d.chooseKind(c.kind);
        d.selectPosition(StandardCatalogue::shipped().positionOf(c.group, c.code, true));
        ASSERT_EQ(d.EntryStandardCode(), c.code);
        const QString area = QString::fromUtf16(c.area);
        d.setBoxText(NewTestBox::PlateArea, area);
        ScriptedAsker asker;
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        const NewTestLayout layout = newTestLayout(c.kind, c.code, area);
        const HeaderPanel panel = headerPanelOf(*out.test);
        // The plate area is the one place where they part: the panel shows the stored area
        // with two decimals, as it does again after the test is saved and opened, where the
        // layout repeats the box as typed.
        const bool plate = c.kind == FamilyId::Plate;
        for (std::size_t k = 0; k < (plate ? 5u : 6u); ++k)
            EXPECT_EQ(panel.captions[k].toStdString(), layout.captions[k].toStdString()) << k;
        if (plate) {
            EXPECT_EQ(panel.captions[5], QStringLiteral("压板面积(\u33A1): ") +
                                             QString::number(area.trimmed().toDouble(), 'f', 2));
        }
    }
}
