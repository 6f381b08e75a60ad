// The dialogs that show a stored number in a box of their own form and store it back: opened and
// confirmed without an edit of that box they keep the number, and a number typed into it is
// stored and shown as typed when the dialog opens again.
#include "core/base/VbNumber.h"
#include "core/charts/CurveMarks.h"
#include "core/charts/CurveOptions.h"
#include "core/files/Equipment.h"
#include "core/files/NewTestForm.h"
#include "core/files/ProjectInfo.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/standards/StandardCatalogue.h"
#include "core/standards/StandardDialog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/AgreeingAsker.h"
#include "support/OpenedFixture.h"

#include <functional>
#include <memory>
#include <vector>

using namespace vrt;

namespace stored_number_boxes_tests {

namespace {

using Opened = std::unique_ptr<Session>;

std::vector<double> numbersOf(std::initializer_list<QString> texts) {
    std::vector<double> numbers;
    for (const QString& t : texts) numbers.push_back(toNumber(t).value_or(-999));
    return numbers;
}

struct DialogCase {
    const char* name;
    std::function<Opened()> open; // a test storing more digits than shown
    // The numbers the box stores, in the box's units.
    std::function<std::vector<double>(const Session&)> stored;
    std::function<QString(const Session&)> shown; // the box as the dialog opens
    // Opens the dialog, types `typed` into the box when given, and confirms. A dialog that
    // confirms nothing while no box changed has another of its boxes edited.
    std::function<void(Opened&, const QString* typed, const QString& settingsPath)> confirm;
    const char* typed; // nullptr: the box is shown, not edited
    // Confirmed without an edit, the test is not modified (no other box edited, no new test).
    bool staysUnmodified;
};

// A plate test whose plate area holds more digits than the standard dialog's form; its name
// and maximum test load as the standard's OK writes them.
Opened plateTest() {
    Opened s = openFixture("plate-rebound.vrt");
    if (!s) return s;
    RowTable& t = s->test.RecordTable;
    for (const HeaderItem item : {HeaderItem::PlateArea, HeaderItem::LengthOrPlateArea})
        setHeaderText(t, item, u"0.785");
    setHeaderText(t, HeaderItem::TestName,
                  testNameOfStandard(s->test.StandardCode, s->test.TestTypeCode));
    setHeaderText(t, HeaderItem::MaxTestLoad, headerText(t, HeaderItem::DiameterOrMaxLoad));
    s->test.PlateArea = 0.785f;
    return s;
}

Opened bareTest(bool kn) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/tmp/t.vrt");
    s->test.ReadingCount = 20;
    s->test.LoadInKn = kn;
    validateSettings(s->options.SettingsTable);
    return s;
}

// The curve options' displacement axis box, `boxSteps` steps of the chart on show (curve 1),
// the step fixed by hand so that the box holds 12.345, a digit more than its form.
DialogCase displacementAxisCase(const char* name, const char* fixture, int boxSteps) {
    return {name,
            [fixture, boxSteps] {
                Opened s = openFixture(fixture);
                if (s) {
                    s->view.CurveView = 1;
                    s->test.ManualAxes = true;
                    s->test.AxisStepSettlement = float(12.345 / boxSteps);
                }
                return s;
            },
            [boxSteps](const Session& s) {
                return std::vector<double>{double(s.test.AxisStepSettlement * float(boxSteps))};
            },
            [](const Session& s) {
                Session copy = s.duplicate();
                return CurveOptionsForm(copy).settlementBox();
            },
            [](Opened& s, const QString* typed, const QString& settings) {
                CurveOptionsForm d(*s);
                if (typed) d.editSettlementBox(*typed);
                d.accept(settings);
            },
            "13.125",
            true};
}

const std::vector<DialogCase>& dialogCases() {
    static const std::vector<DialogCase> cases = {
        {"standard dialog: plate area", [] { return plateTest(); },
         [](const Session& s) {
             return std::vector<double>{
                 headerNumber(s.test.RecordTable, HeaderItem::PlateArea).value_or(-999),
                 double(s.test.PlateArea)};
         },
         [](const Session& s) {
             return StandardDialog(s, StandardCatalogue::shipped()).view().plateArea;
         },
         [](Opened& s, const QString* typed, const QString&) {
             StandardDialog d(*s, StandardCatalogue::shipped());
             if (typed) d.setBoxText(PlateAreaBox, *typed);
             AgreeingAsker asker;
             ASSERT_EQ(d.ok(asker), OkResult::Closed);
             if (d.changed()) s = d.takeTest();
         },
         "0.7854", true},
        {"project information: plate area (the number box edited)",
         [] {
             Opened s = bareTest(false);
             setHeaderText(s->test.RecordTable, HeaderItem::LengthOrPlateArea, u"0.785");
             return s;
         },
         [](const Session& s) {
             return numbersOf({headerText(s.test.RecordTable, HeaderItem::LengthOrPlateArea)});
         },
         [](const Session& s) { return loadProjectInfo(s, {}).entries.rows[LengthRow]; },
         [](Opened& s, const QString*, const QString& settings) {
             const ProjectInfoEntries loaded = loadProjectInfo(*s, {}).entries;
             ProjectInfoEntries e = loaded;
             e.rows[NumberRow] = QStringLiteral("T2");
             AgreeingAsker asker;
             confirmProjectInfo(*s, e, loaded, asker, settings, {});
         },
         nullptr, false},
        {"equipment: the regression's a and b (the tester edited)",
         [] {
             Opened s = bareTest(true);
             s->test.RecordLayout = Layout::Vrt;
             RowTable& t = s->test.RecordTable;
             setHeaderText(t, HeaderItem::PressureMode, u"3");
             setHeaderText(t, HeaderItem::RegressionIntercept, u"1.5E-08");
             setHeaderText(t, HeaderItem::RegressionSlope, u"0.123456789");
             return s;
         },
         [](const Session& s) {
             const RowTable& t = s.test.RecordTable;
             return numbersOf({headerText(t, HeaderItem::RegressionIntercept),
                               headerText(t, HeaderItem::RegressionSlope)});
         },
         [](const Session& s) { return loadEquipment(s).entries.pressure; },
         [](Opened& s, const QString* typed, const QString& settings) {
             const EquipmentEntries loaded = loadEquipment(*s).entries;
             EquipmentEntries e = loaded;
             e.tester = QStringLiteral("李工");
             if (typed) e.pressure = *typed;
             AgreeingAsker asker;
             confirmEquipment(*s, e, loaded, asker, settings);
         },
         "0.000000025", false},
        {"new test: the maximum loading displacement",
         [] {
             Opened s = openFixture("slow-test.vrt");
             if (s)
                 s->options.SettingsTable.setText(Setting::NewTestMaxLoadingDisplacement,
                                                  u"12.345");
             return s;
         },
         [](const Session& s) {
             return numbersOf(
                 {s.options.SettingsTable.text(Setting::NewTestMaxLoadingDisplacement)});
         },
         [](const Session& s) {
             return NewTestForm(s, StandardCatalogue::shipped())
                 .boxText(NewTestBox::MaxDisplacement);
         },
         [](Opened& s, const QString* typed, const QString&) {
             NewTestForm d(*s, StandardCatalogue::shipped());
             if (typed) d.setBoxText(NewTestBox::MaxDisplacement, *typed);
             AgreeingAsker asker;
             NewTestOutcome out = d.ok(asker);
             ASSERT_TRUE(out.test);
             s = std::move(out.test);
         },
         "15.125", false},
        displacementAxisCase("curve options: the displacement axis", "slow-test.vrt", 5),
        displacementAxisCase("horizontal curve options: the displacement axis",
                             "horizontal-rows.vwy", 10),
        {"curve marks: a load and a displacement",
         [] {
             Opened s = openFixture("slow-test.vrt");
             if (s) {
                 CurveMarkForm marks(*s);
                 marks.setBox(0, QStringLiteral("1234.567"));
                 marks.setBox(1, QStringLiteral("12.345"));
                 marks.accept(*s);
             }
             return s;
         },
         [](const Session& s) {
             const CurveMarkForm marks(s);
             return numbersOf({marks.box(0), marks.box(1)});
         },
         [](const Session& s) { return CurveMarkForm(s).box(0); },
         [](Opened& s, const QString* typed, const QString&) {
             CurveMarkForm d(*s);
             if (typed) d.setBox(0, *typed);
             d.accept(*s);
         },
         "2345.678", true},
    };
    return cases;
}

} // namespace

TEST(StoredNumberBoxes, ConfirmedWithoutAnEditTheyKeepTheStoredNumber) {
    for (const DialogCase& c : dialogCases()) {
        Opened s = c.open();
        ASSERT_TRUE(s) << c.name;
        QTemporaryDir dir;
        const std::vector<double> before = c.stored(*s);
        const QString shown = c.shown(*s);
        // The box taken back as it stands is the stored number.
        EXPECT_EQ(float(toNumber(shown).value_or(-999)), float(before.front()))
            << c.name << ": " << shown.toStdString();
        s->DataModified = false;
        c.confirm(s, nullptr, dir.filePath(QStringLiteral("settings.dat")));
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(c.stored(*s), before) << c.name;
        if (c.staysUnmodified) {
            EXPECT_FALSE(s->DataModified) << c.name;
        }
        EXPECT_EQ(c.shown(*s), shown) << c.name;
    }
}

TEST(StoredNumberBoxes, ATypedNumberIsStoredAndShownAsTyped) {
    for (const DialogCase& c : dialogCases()) {
        if (!c.typed) continue;
        Opened s = c.open();
        ASSERT_TRUE(s) << c.name;
        QTemporaryDir dir;
        const QString typed = QString::fromLatin1(c.typed);
        c.confirm(s, &typed, dir.filePath(QStringLiteral("settings.dat")));
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(c.shown(*s).toStdString(), c.typed) << c.name;
        EXPECT_EQ(float(toNumber(c.shown(*s)).value_or(-999)), float(toNumber(typed).value_or(0)))
            << c.name;
    }
}

} // namespace stored_number_boxes_tests
