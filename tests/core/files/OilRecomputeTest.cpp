// The equipment dialog's confirmation works out the oil pressures of a new test's readings
// only when the new test asked for it, by the jack data just confirmed, and asks before it
// replaces pressures the readings already hold.
#include "core/files/OilRecompute.h"
#include "core/files/Equipment.h"
#include "core/files/NewTestForm.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/tables/RecordTableColumns.h"

#include "core/tables/RecordTableColumns.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A new test's record table with the oil column: loads in kN, no pressures yet.
Session oilRecomputeSession(std::initializer_list<float> loads) {
    // The row after the last reading gets the time mark that ends the table: two loads fill rows 0
    // and 1 and put it in row 2. An empty list puts it in row 0 with a count of 0, and the caller
    // then fills the rows and the count itself.
    Session s;
    s.CurrentFilePath = QStringLiteral("/tmp/new.vrt");
    s.view.RecalcOilPressure = true;
    s.test.RecordLayout = Layout::VrtOil;
    int r = 0;
    for (float load : loads) s.test.RecordTable[r++].Values[0] = load;
    s.test.ReadingCount = r;
    s.test.RecordTable[r].Time.setText(u"11111");
    return s;
}

// Starts from the entries the session already gives, so that only the jack data differ from them.
// What p and f mean depends on regression: a pressure and the load it belongs to when false (63
// and 5000), the intercept and the slope of the line when true (0.5 and 0.01).
EquipmentEntries oilRecomputeJack(const Session& s, bool regression, const QString& p,
                                  const QString& f) {
    EquipmentEntries e = loadEquipment(s).entries;
    e.regression = regression;
    e.pressure = p;
    e.output = f;
    e.jacks = QStringLiteral("1");
    e.range = QStringLiteral("80");
    e.sensitivity = QStringLiteral("1.8");
    return e;
}

float oilOf(const Session& s, int row) {
    return s.test.RecordTable[row].Values[1];
}

// Each case confirms a jack for readings without pressures, so there is nothing to ask about: the
// asker has no answers scripted, and a question would throw.
TEST(OilRecompute, AConfirmationTheNewTestAskedForFillsThePressuresOnce) {
    struct Case {
        bool regression, kPa;
        const char16_t *p, *f;
        std::vector<float> loads, oil;
    };
    const Case cases[] = {
        // 63 MPa at 5000 kN: 2500 kN reads 31.5; 12000 kN would be 151.2 and shows as "--".
        {false, false, u"63", u"5000", {0, 2500, 12000}, {0, 31.5f, recordtable::NoOilPressure}},
        // P = 0.5 + 0.01 T; no load reads no pressure; a = -1 at 10 kN gives -0.9, shown "--".
        {true, false, u"0.5", u"0.01", {0, 1000}, {0, 10.5f}},
        {true, false, u"-1", u"0.01", {10, 1000}, {recordtable::NoOilPressure, 9}},
        // A plate of 0.5 m2: 400 kPa is 200 kN.
        {false, true, u"63", u"5000", {400}, {2.52f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.p).toStdString());
        Session s = oilRecomputeSession({});
        for (std::size_t r = 0; r < c.loads.size(); ++r)
            s.test.RecordTable[int(r)].Values[0] = c.loads[r];
        s.test.ReadingCount = int(c.loads.size());
        // False makes the loads stresses in kPa, which the plate area turns into kN first: 400 ×
        // 0.5 = 200 kN, then 63 × 200 / 5000 = 2.52. The cases in kN carry the same area, and
        // their results do not depend on it.
        s.test.LoadInKn = !c.kPa;
        s.test.PlateArea = 0.5f;
        QTemporaryDir dir;
        ScriptedAsker asker;
        const EquipmentEntries e =
            oilRecomputeJack(s, c.regression, QString::fromUtf16(c.p), QString::fromUtf16(c.f));
        const EquipmentOutcome out = confirmEquipment(s, e, loadEquipment(s).entries, asker,
                                                      dir.filePath(QStringLiteral("s.dat")));
        for (std::size_t r = 0; r < c.oil.size(); ++r)
            EXPECT_FLOAT_EQ(oilOf(s, int(r)), c.oil[r]) << r;
        // The confirmation uses the request up, so a later one leaves the pressures alone.
        EXPECT_FALSE(s.view.RecalcOilPressure);
        EXPECT_TRUE(out.result.refresh.testFlag(Refresh::Table));
        EXPECT_EQ(out.result.undo, UndoStep::Push);
        EXPECT_TRUE(asker.done());
    }
}

TEST(OilRecompute, WithoutTheNewTestsRequestOrOnNoTheReadingsStay) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("s.dat"));
    // A test opened from a file: its measured pressures are never touched.
    Session opened = oilRecomputeSession({2500});
    // With the flag off, a jack that would give 63 × 2500 / 5000 = 31.5 must leave 30.2 in place,
    // and without a question.
    opened.view.RecalcOilPressure = false;
    opened.test.RecordTable[0].Values[1] = 30.2f;
    ScriptedAsker asker;
    EquipmentEntries e =
        oilRecomputeJack(opened, false, QStringLiteral("63"), QStringLiteral("5000"));
    confirmEquipment(opened, e, loadEquipment(opened).entries, asker, settings);
    EXPECT_FLOAT_EQ(oilOf(opened, 0), 30.2f);

    // Pressures that differ from the worked-out ones are replaced only on Yes.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        Session s = oilRecomputeSession({2500, 1000});
        s.test.RecordTable[0].Values[1] = 30.2f;
        e = oilRecomputeJack(s, false, QStringLiteral("63"), QStringLiteral("5000"));
        // The count is 1 although both rows would change: row 0 holds 30.2 against 31.5, while row
        // 1 holds 0, which counts as no pressure yet and not as a different one.
        asker.expect(QStringLiteral("数据记录表中已有1个油压读数与按荷载计算的不同，"
                                    "是否按荷载重新计算并替换这些油压？"),
                     answer);
        confirmEquipment(s, e, loadEquipment(s).entries, asker, settings);
        EXPECT_FLOAT_EQ(oilOf(s, 0), answer == Answer::Yes ? 31.5f : 30.2f);
        // No leaves the whole column as it was, so the empty pressure is not filled either; Yes
        // gives 63 × 1000 / 5000 = 12.6.
        EXPECT_FLOAT_EQ(oilOf(s, 1), answer == Answer::Yes ? 12.6f : 0.0f);
        // No uses the request up as well as Yes does.
        EXPECT_FALSE(s.view.RecalcOilPressure);
        EXPECT_TRUE(asker.done());
    }
}

// Calls the recomputation directly, with the jack data written into the header cells of the record
// table. Jack data that cannot be used end it before any question and before a pressure is
// touched; the message has to name the regression intercept.
TEST(OilRecompute, MissingJackDataKeepThePressuresAndAreNamed) {
    Session s = oilRecomputeSession({2500});
    s.test.RecordTable[0].Values[1] = 7;
    setHeaderText(s.test.RecordTable, 13, Field::C, u"3");
    setHeaderText(s.test.RecordTable, 15, Field::C, u"x");
    ScriptedAsker asker;
    const OilRecomputeOutcome out = recalcOilPressures(s, asker);
    EXPECT_FALSE(out.changed);
    EXPECT_TRUE(out.message.contains(u"回归截距")) << out.message.toStdString();
    EXPECT_FLOAT_EQ(oilOf(s, 0), 7);
}

// Horizontal readings keep their pressures; self-balanced ones take them from their loads as
// ordinary readings do.
TEST(OilRecompute, HorizontalReadingsKeepTheirPressures) {
    for (const int kind : {DataKindCode::Horizontal, DataKindCode::SelfBalanced}) {
        SCOPED_TRACE(kind);
        Session s = oilRecomputeSession({2500});
        s.test.DataKind = kind;
        QTemporaryDir dir;
        ScriptedAsker asker;
        const EquipmentEntries e =
            oilRecomputeJack(s, false, QStringLiteral("63"), QStringLiteral("5000"));
        confirmEquipment(s, e, loadEquipment(s).entries, asker,
                         dir.filePath(QStringLiteral("s.dat")));
        // Both kinds get the same load and jack, so 0 against 31.5 comes from the kind alone. The
        // request is cleared for horizontal readings too, although nothing was worked out for
        // them.
        EXPECT_FLOAT_EQ(oilOf(s, 0), kind == DataKindCode::Horizontal ? 0.0f : 31.5f);
        EXPECT_FALSE(s.view.RecalcOilPressure);
        EXPECT_TRUE(asker.done());
    }
}

TEST(OilRecompute, OnlyANewRecordTableWithTheOilColumnAsksForIt) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                      OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_FALSE(read.session->view.RecalcOilPressure);
    for (bool oil : {true, false}) {
        NewTestForm d(*read.session, StandardCatalogue::shipped());
        d.selectPosition(
            StandardCatalogue::shipped().positionOf(FamilyId::CompressionPile, 0, true));
        d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("1000"));
        d.setBoxText(NewTestBox::LevelCount, QStringLiteral("8"));
        // The oil box is the only thing that differs between the two rounds, so the request must
        // follow it.
        d.setIncludeOil(oil);
        ScriptedAsker asker;
        const NewTestOutcome out = d.ok(asker);
        ASSERT_TRUE(out.test);
        EXPECT_EQ(out.test->view.RecalcOilPressure, oil);
    }
}

} // namespace
