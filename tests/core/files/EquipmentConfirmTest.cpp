// "确定" and "上次信息" of the equipment dialog: the checks, the header items written (the
// regression's a and b beside the rated values, never over them), the long jack number and
// the last entries.
#include "core/files/Equipment.h"

#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/Asker.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The header items are left as a new Session has them, so loadEquipment fills the boxes with
// defaults that pass the checks. A test then needs to change only the boxes it is about.
Session equipmentSession(int layout = Layout::Vrt) {
    Session s;
    s.CurrentFilePath = QStringLiteral("/tmp/e.vrt");
    s.test.RecordLayout = layout;
    return s;
}

// One use of the dialog with its own temporary directory, so the settings file does not exist
// until a confirm writes it, and it goes away with the run.
struct EquipmentRun {
    QTemporaryDir dir;
    ScriptedAsker asker;
    QString settings() const { return dir.filePath(QStringLiteral("s.dat")); }
    // The entries to compare with are loaded from the session at the moment of the call. If e
    // equals them, the result is an empty CommandResult and the header stays as it was, so a test
    // that changes the session in between also changes what counts as an edit.
    EquipmentOutcome confirm(Session& s, const EquipmentEntries& e) {
        return confirmEquipment(s, e, loadEquipment(s).entries, asker, settings());
    }
};

TEST(EquipmentConfirm, TheFirstBoxThatFailsIsNamedAndNothingIsWritten) {
    struct Case {
        bool regression, oil;
        // The boxes for pressure, output, range, sensitivity and number of jacks. With regression
        // on, the first two hold a and b instead, which is why a missing a is reported on the
        // Pressure box and a missing b on the Output box.
        const char16_t *p, *f, *r, *sens, *n;
        const char16_t* message;
        EquipmentBox box;
    };
    // The first row leaves both output and range empty and expects only the output to be named,
    // which fixes the order of the checks. An empty output and an output of 0 have different
    // messages, and so has an empty sensitivity for each sensor kind.
    const Case cases[] = {
        {false, true, u"63", u"", u"", u"1.8", u"1", u"请输入额定出力！", EquipmentBox::Output},
        {false, true, u"", u"5000", u"80", u"1.8", u"1", u"请输入额定油压！",
         EquipmentBox::Pressure},
        {true, true, u"x", u"0.01", u"80", u"1.8", u"1", u"请输入a值！", EquipmentBox::Pressure},
        {true, true, u"0.5", u" ", u"80", u"1.8", u"1", u"请输入b值！", EquipmentBox::Output},
        {false, true, u"63", u"0", u"80", u"1.8", u"1", u"额定出力必须大于零！",
         EquipmentBox::Output},
        {false, false, u"63", u"5000", u"80", u"", u"1", u"请输入传感器系数！",
         EquipmentBox::Sensitivity},
        {false, true, u"63", u"5000", u"80", u"", u"1", u"请输入传感器灵敏度！",
         EquipmentBox::Sensitivity},
        {false, true, u"63", u"5000", u"80", u"1.8", u"0", u"千斤顶并联台数必须大于零！",
         EquipmentBox::Jacks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        Session s = equipmentSession();
        const RowTable before = s.test.RecordTable;
        EquipmentRun run;
        EquipmentEntries e = loadEquipment(s).entries;
        e.regression = c.regression;
        e.oilSensor = c.oil;
        e.pressure = QString::fromUtf16(c.p);
        e.output = QString::fromUtf16(c.f);
        e.range = QString::fromUtf16(c.r);
        e.sensitivity = QString::fromUtf16(c.sens);
        e.jacks = QString::fromUtf16(c.n);
        run.asker.expect(QString::fromUtf16(c.message));
        EXPECT_EQ(run.confirm(s, e).refused, c.box);
        EXPECT_TRUE(run.asker.done());
        // A refusal must leave no partial result: neither the header table nor the settings file
        // may be touched, even though the boxes before the failing one were valid.
        EXPECT_TRUE(s.test.RecordTable == before);
        EXPECT_FALSE(QFile::exists(run.settings()));
    }
}

TEST(EquipmentConfirm, RegressionCoefficientsLeaveTheRatedValuesAlone) {
    Session s = equipmentSession();
    // The rated pressure and output live in 14 A and 15 A, while a and b go to 15 C and 16 C. Both
    // pairs use the same two boxes, so writing them to the wrong column would destroy the rated
    // values.
    setHeaderText(s.test.RecordTable, 14, Field::A, u"63");
    setHeaderText(s.test.RecordTable, 15, Field::A, u"5000");
    EquipmentRun run;
    EquipmentEntries e = loadEquipment(s).entries;
    e.regression = true;
    e.pressure = QStringLiteral(" 0.5 ");
    e.output = QStringLiteral("0.01");
    const EquipmentOutcome out = run.confirm(s, e);
    EXPECT_EQ(out.result.undo, UndoStep::Push);
    EXPECT_TRUE(s.DataModified);
    const RowTable& t = s.test.RecordTable;
    // The blanks typed around 0.5 are gone in the stored item. The 3 in 13 C marks the regression
    // mode, and loadEquipment relies on it to decide which pair to show.
    EXPECT_EQ(headerText(t, 15, Field::C), u"0.5");
    EXPECT_EQ(headerText(t, 16, Field::C), u"0.01");
    EXPECT_EQ(headerText(t, 13, Field::C), u"3");
    EXPECT_EQ(headerText(t, 14, Field::A), u"63");
    EXPECT_EQ(headerText(t, 15, Field::A), u"5000");
    // The copy for the older layout follows the items.
    EXPECT_EQ(s.test.RecordTableVmk[16].ItemC.text(), u"0.01");
    // Reopened, the dialog shows the regression.
    const EquipmentEntries back = loadEquipment(s).entries;
    EXPECT_TRUE(back.regression);
    EXPECT_EQ(back.pressure, u"0.5");
}

TEST(EquipmentConfirm, ALongJackNumberGoesOnIn19COfAVrtTest) {
    struct Case {
        int layout;
        int length;
        QString in12A, in19C;
    };
    const QString number = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    const Case cases[] = {
        {Layout::VrtOil, 25, number.left(20), number.mid(20)},
        {Layout::Vrt, 20, number.left(20), QString()},
        // The 267-byte layout has 12 A alone: a number past it is refused, not cut.
        {Layout::Vmk, 25, QString(), QStringLiteral("keep")},
    };
    for (const Case& c : cases) {
        Session s = equipmentSession(c.layout);
        // A marker for the three outcomes: replaced by the tail UVWXY, cleared when 20 letters fit
        // in 12 A, or left alone when the number is refused.
        setHeaderText(s.test.RecordTable, 19, Field::C, u"keep");
        EquipmentRun run;
        EquipmentEntries e = loadEquipment(s).entries;
        e.jackNumber = number.left(c.length);
        // An empty 12 A in the table stands for a refusal, so the message is expected only then.
        if (c.in12A.isEmpty()) run.asker.expect(QStringLiteral("输入内容太长，请缩短！"));
        run.confirm(s, e);
        EXPECT_TRUE(run.asker.done());
        EXPECT_EQ(headerText(s.test.RecordTable, 12, Field::A), c.in12A);
        EXPECT_EQ(headerText(s.test.RecordTable, 19, Field::C), c.in19C);
    }
}

// A text its header item cannot hold whole (20 bytes of the file's GBK text, ten Chinese
// characters) is refused on its box before anything is written; one that fits is kept whole.
TEST(EquipmentConfirm, ATextItsItemCannotHoldWholeIsRefusedAndNothingIsWritten) {
    const QString eleven = QStringLiteral("张三李四王五赵六钱七孙"); // 22 bytes
    const QString ten = eleven.left(10);                            // 20 bytes
    // A pointer to member lets one loop fill different boxes. confirmEquipment reports the
    // overlong box as the same kind of pointer, so the result can be compared with the row
    // directly, and nullptr means that no text was too long.
    const struct {
        QString EquipmentEntries::*box;
        HeaderItem item;
    } cases[] = {
        {&EquipmentEntries::engineer, HeaderItem::TestEngineer},
        {&EquipmentEntries::tester, HeaderItem::Tester},
        {&EquipmentEntries::host, HeaderItem::HostNumber},
        {&EquipmentEntries::sensorModel, HeaderItem::SensorModel},
        {&EquipmentEntries::gaugeModel, HeaderItem::GaugeModel},
    };
    for (const int layout : {Layout::Vrt, Layout::Vmk})
        for (const auto& c : cases) {
            SCOPED_TRACE(headerText(RowTable{}, c.item).toStdString() + std::to_string(layout));
            Session s = equipmentSession(layout);
            const RowTable before = s.test.RecordTable;
            EquipmentRun run;
            EquipmentEntries e = loadEquipment(s).entries;
            e.*c.box = eleven;
            run.asker.expect(QStringLiteral("输入内容太长，请缩短！"));
            const EquipmentOutcome refused = run.confirm(s, e);
            EXPECT_TRUE(run.asker.done());
            EXPECT_EQ(refused.overlong, c.box);
            EXPECT_TRUE(s.test.RecordTable == before);
            EXPECT_FALSE(s.DataModified);

            e.*c.box = ten;
            EXPECT_EQ(run.confirm(s, e).overlong, nullptr);
            EXPECT_EQ(headerText(s.test.RecordTable, c.item), ten);
        }
}

TEST(EquipmentConfirm, StrokeItemsOnlyWithTheStrokeChannelAndUnchangedEntriesNothing) {
    Session s = equipmentSession();
    setHeaderText(s.test.RecordTable, 38, Field::A, u"OLD");
    EquipmentRun run;
    EquipmentEntries e = loadEquipment(s).entries;
    const RowTable before = s.test.RecordTable;
    EXPECT_EQ(run.confirm(s, e).result, CommandResult{});
    EXPECT_TRUE(s.test.RecordTable == before);
    EXPECT_FALSE(s.DataModified);

    e.wireModel = QStringLiteral("NEW");
    // The tester changes as well, so this confirm has something to write. 38 A staying OLD then
    // shows that the stroke item itself is skipped, and not that the whole confirm did nothing.
    e.tester = QStringLiteral("王");
    run.confirm(s, e);
    EXPECT_EQ(headerText(s.test.RecordTable, 38, Field::A), u"OLD");
    s.test.StrokeColumnOn = true;
    // The entries must be loaded again after the channel is switched on, because those loaded
    // before have the stroke boxes empty.
    e = loadEquipment(s).entries;
    e.wireModel = QStringLiteral("NEW");
    run.confirm(s, e);
    EXPECT_EQ(headerText(s.test.RecordTable, 38, Field::A), u"NEW");
}

TEST(EquipmentConfirm, TheLastEntriesComeBackAndBlankRecordsMeanTheDefaults) {
    Session s = equipmentSession();
    // With no records saved, the last entries are blank texts and not the header's defaults:
    // output is empty here, although loadEquipment shows 5000.
    const EquipmentEntries blank = lastEquipment(s, loadEquipment(s).entries);
    EXPECT_TRUE(blank.oilSensor);
    EXPECT_FALSE(blank.regression);
    EXPECT_EQ(blank.output, u"");

    EquipmentRun run;
    EquipmentEntries e = loadEquipment(s).entries;
    e.oilSensor = false;
    e.host = QStringLiteral(" H1 ");
    e.sensitivity = QStringLiteral("2.5");
    run.confirm(s, e);
    const SettingsRecords written = readSettingsFile(run.settings());
    EXPECT_EQ(written.text(150, Field::C), u"H1");
    // Sensor kind 3 is the one that is not oil, and mode 1 in the next record is the formula, the
    // same codes the header keeps in 12 C and 13 C.
    EXPECT_EQ(written.text(166, Field::C), u"3");
    EXPECT_EQ(written.text(167, Field::C), u"1");
    const EquipmentEntries last = lastEquipment(s, blank);
    EXPECT_FALSE(last.oilSensor);
    EXPECT_EQ(last.host, u"H1");
    EXPECT_EQ(last.sensitivity, u"2.5");
    // This box was not edited. The 5000 shown as a default was saved with the others, so it comes
    // back as an entry.
    EXPECT_EQ(last.output, u"5000");
}

} // namespace
