// The header panel of a new test shows the captions its method layout gives for its kind; the
// plate area alone is shown in the panel's two-decimal form; and the panel reads the same before
// the new test is saved as after it is opened again.
#include "core/files/HeaderPanel.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestLayout.h"
#include "core/files/NewTestRecords.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/ScriptedRandom.h"

#include <QTemporaryDir>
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
        for (std::size_t k = 0; k < (plate ? 4u : 6u); ++k)
            EXPECT_EQ(panel.captions[k].toStdString(), layout.captions[k].toStdString()) << k;
        if (plate) {
            // The maximum load of the levels follows the layout's caption.
            EXPECT_EQ(panel.captions[4],
                      layout.captions[4] + singleText(out.test->derived.MaxLoad));
            EXPECT_GT(out.test->derived.MaxLoad, 0);
            EXPECT_EQ(panel.captions[5], QStringLiteral("压板面积(\u33A1): ") +
                                             QString::number(area.trimmed().toDouble(), 'f', 2));
        }
    }
}

TEST(NewTestCaptions, TheHeaderPanelReadsTheSameBeforeTheSaveAsAfterTheOpen) {
    Session open;
    validateSettings(open.options.SettingsTable);
    SeededUniform random(7);
    QTemporaryDir dir;
    const std::pair<FamilyId, int> kinds[] = {
        {FamilyId::Plate, 155}, {FamilyId::Plate, 2}, {FamilyId::CompressionPile, 5}};
    for (const auto& [kind, code] : kinds) {
        SCOPED_TRACE(code);
        NewTestForm d(open, StandardCatalogue::shipped());
        d.chooseKind(kind);
        d.selectPosition(StandardCatalogue::shipped().positionOf(kind, code, true));
        d.setBoxText(NewTestBox::PlateArea, QStringLiteral("2"));
        ScriptedAsker asker;
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        const HeaderPanel before = headerPanelOf(*out.test);
        const QString path = dir.filePath(QStringLiteral("new-%1.vrt").arg(code));
        ASSERT_EQ(saveTestAs(*out.test, path), std::nullopt);
        const ReadOutcome reopened = openRecordFile(path, open, OpenEntry::ByName);
        ASSERT_EQ(reopened.outcome, OpenOutcome::Opened);
        for (std::size_t k = 0; k < before.captions.size(); ++k)
            EXPECT_EQ(before.captions[k].toStdString(), reopened.panel.captions[k].toStdString())
                << k;
    }
}
