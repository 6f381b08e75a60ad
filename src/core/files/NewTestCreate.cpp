// The new-test dialog's OK: the checks of its boxes, then a new test built from nothing but the
// dialog's choices and the equipment items of the test open before it.
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/files/DataFileFormats.h"
#include "core/files/HeaderPanel.h"
#include "core/files/LoadSettlementGenerator.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestLayout.h"
#include "core/files/OpenFile.h"
#include "core/model/Header.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/RecordTable.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/standards/ParameterBoxChecks.h"
#include "core/standards/StandardDialog.h"
#include "core/standards/StandardFacts.h"
#include "core/standards/TestCategoryNames.h"

namespace vrt {

namespace {

const QString WarningTitle = QStringLiteral("警告");
const QString NewDocumentName = QStringLiteral("新文件");

// The texts a cyclic standard puts into the level-count box instead of a number.
bool isCycleText(const QString& text) {
    return text == u"六次循环" || text == u"七次循环" || text == u"四次循环";
}

double numberOr0(const QString& text) {
    return toNumber(text.trimmed()).value_or(0);
}

long long wholeOf(const QString& text) {
    return static_cast<long long>(roundHalfEven(numberOr0(text)));
}

struct Refusal {
    QString message;
    int box = 0;
    QString reset; // empty: the box keeps its text
};

// The checks of OK in their order; the first that fails counts.
std::optional<Refusal> check(const NewTestFormView& v, int standardCode) {
    if (numberOr0(v.maxLoad) == 0)
        return Refusal{QStringLiteral("最大荷载值不能为零,请输入数值!"), NewTestBox::MaxLoad,
                       QStringLiteral("1000")};
    if (numberOr0(v.maxLoad) < 0)
        return Refusal{QStringLiteral("最大荷载值不能为负数,请输入数值!"), NewTestBox::MaxLoad,
                       QStringLiteral("1000")};
    const bool cycles = isCycleText(v.levelCount);
    // Every standard needs at least one level: the load step is divided by the count.
    if (!cycles && wholeOf(v.levelCount) <= 0)
        return Refusal{QStringLiteral("分级数不能为零,请输入数值字!"), NewTestBox::LevelCount,
                       QStringLiteral("10")};
    const FamilyNewTest& rules = familyOf(v.testKind).header.newTest;
    if (wholeOf(v.startLevel) <= 0) {
        const QString reset =
            rules.keepsRefusedFirstLevel ? QString() : QString::fromUtf16(rules.firstLevel);
        return Refusal{QStringLiteral("输入数据非法,请输入数值!"), NewTestBox::StartLevel, reset};
    }
    if (!isNumeric(v.plateArea))
        return Refusal{QStringLiteral("输入数据非法,请输入数字!"), NewTestBox::PlateArea,
                       QStringLiteral("1.0")};
    if (numberOr0(v.plateArea) == 0)
        return Refusal{QStringLiteral("压板面积不能为零,请输入数值!"), NewTestBox::PlateArea,
                       QStringLiteral("1.0")};
    if (numberOr0(v.plateArea) < 0)
        return Refusal{QStringLiteral("压板面积不能为负数,请输入数值!"), NewTestBox::PlateArea,
                       QStringLiteral("1.0")};
    // The displacements the readings are made with are lengths; 0 makes none.
    struct Displacement {
        const QString* text;
        int box;
        const char16_t* name;
        bool used;
    };
    const Displacement displacements[] = {
        {&v.initialDisplacement, NewTestBox::InitialDisplacement, u"加载初始位移", true},
        {&v.maxDisplacement, NewTestBox::MaxDisplacement, u"加载最大位移", true},
        {&v.finalDisplacement, NewTestBox::FinalDisplacement, u"卸载最终位移", v.includeUnloading}};
    for (const Displacement& d : displacements)
        if (v.makeDisplacements && d.used && numberOr0(*d.text) < 0)
            return Refusal{
                QString::fromUtf16(d.name) + QStringLiteral("不能为负数,请输入数值!"), d.box, {}};
    if (!cycles && !inFamily(standardCode, StandardFamily::OwnLevelCount) &&
        wholeOf(v.startLevel) > wholeOf(v.levelCount))
        return Refusal{QStringLiteral("起始加载级数错误!"), NewTestBox::StartLevel,
                       QString::fromUtf16(rules.firstLevelPastCount)};
    if (const auto refused = parameterBoxRefusal(v.boxes, isCustomStandard(standardCode)))
        return Refusal{refused->message, refused->box, {}};
    return std::nullopt;
}

// The equipment items of the previous test, the numeric ones made usable.
void carryEquipment(const SessionParts& open, Session& n) {
    // An open test gives its own items; with none open, those waiting from the last one stand.
    const bool testOpen = open.isOpen();
    for (const HeaderItem item : EquipmentItems) {
        const ItemPlace place = placeOf(item);
        const QString text =
            testOpen ? headerText(open.test.RecordTable, item)
                     : (place.field == Field::A
                            ? open.test.RecordTableVmk[std::size_t(place.row)].ItemA.text()
                            : open.test.RecordTableVmk[std::size_t(place.row)].ItemC.text());
        setHeaderText(n.test.RecordTable, item, text);
        RecordRowOld& staged = n.test.RecordTableVmk[std::size_t(place.row)];
        if (place.field == Field::A)
            staged.ItemA.setText(text);
        else
            staged.ItemC.setText(text);
    }
    RowTable& t = n.test.RecordTable;
    struct Default {
        HeaderItem item;
        const char16_t* value;
        bool alsoWhenZero;
    };
    const Default defaults[] = {
        {HeaderItem::SensorKind, u"1", false},
        {HeaderItem::SensorRange, u"80", false},
        {HeaderItem::SensorSensitivity, u"1.8", false},
        {HeaderItem::RatedJackPressure, u"63", false},
        {HeaderItem::RatedJackOutput, u"5000", true},
        {HeaderItem::JackCount, u"1", true},
        {HeaderItem::PressureMode, u"1", false},
        {HeaderItem::RegressionIntercept, u"0", false},
        {HeaderItem::RegressionSlope, u"1", false},
        {HeaderItem::RawCopyJackCount, u"1", true},
    };
    for (const Default& d : defaults) {
        const std::optional<double> v = headerNumber(t, d.item);
        if (!v || (d.alsoWhenZero && *v == 0)) setHeaderText(t, d.item, d.value);
    }
}

// The test's name and load unit.
void nameNewTest(Session& n, FamilyId kind) {
    RowTable& t = n.test.RecordTable;
    const FamilyHeader& header = familyOf(kind).header;
    const bool plate = header.plateLoads;
    n.test.LoadInKn = !plate;
    // A custom standard names no category: the one stored is all the open has to know the kind of
    // test by (a test of the dialog's custom anchor entry stored as "1" came back a compression
    // pile, and a self-balanced one as a file of another kind). A catalogued code gives its own.
    if (isCustomStandard(n.test.StandardCode))
        setHeaderNumber(t, HeaderItem::TestCategory, n.test.TestTypeCode);
    else
        setHeaderNumber(t, HeaderItem::TestCategory,
                        plate ? TestType::Plate : NewTestCatalogueCategory);
    if (plate)
        setHeaderText(t, HeaderItem::LengthOrPlateArea, headerText(t, HeaderItem::PlateArea));
    QString name = testNameOfStandard(n.test.StandardCode, n.test.TestTypeCode);
    if (name.isEmpty() && header.newTest.namedByOwnCategory)
        name = testTypeName(categoryOfFamily(kind), n.test.LoadInKn);
    // A custom standard's test is of the kind the dialog made it (its category above), which
    // no code tells: named by the code, an anchor or self-balanced test was a pile test.
    if (name.isEmpty())
        name = testTypeName(isCustomStandard(n.test.StandardCode)
                                ? n.test.TestTypeCode
                                : TestTypeFromCode(n.test.StandardCode, u"1"),
                            n.test.LoadInKn);
    setHeaderText(t, HeaderItem::TestName, name);
}

} // namespace

NewTestOutcome NewTestForm::ok(Asker& asker, const RecordTableGenerator& generator) {
    NewTestOutcome outcome;
    const NewTestFormView& v = view_;
    const FamilyNewTest& rules = familyOf(v.testKind).header.newTest;
    if (const std::optional<Refusal> refused = check(v, entryCode_)) {
        asker.tell(WarningTitle, refused->message, Icon::Exclamation);
        if (!refused->reset.isEmpty()) setBoxText(refused->box, refused->reset);
        outcome.focusBox = refused->box;
        return outcome;
    }

    auto fresh = std::make_unique<Session>();
    Session& n = *fresh;
    carryOver(open_, n);
    n.test.RecordTableVmk = open_.test.RecordTableVmk;
    n.test.RecordTableVhn = open_.test.RecordTableVhn;
    n.test.StandardCode = entryCode_;
    n.test.TestTypeCode = entryType_;
    carryEquipment(open_, n);

    RowTable& t = n.test.RecordTable;
    SettingsRecords& settings = n.options.SettingsTable;
    const FamilyId kind = v.testKind;
    const int keptDisplacements =
        int(roundHalfEven(settings.number(Setting::NewTestGeneratesDisplacements)));
    const int keptUnloading = int(roundHalfEven(settings.number(Setting::NewTestUnloading)));
    n.test.RecordLayout = v.includeOil ? Layout::VrtOil : Layout::Vrt;
    settings.setText(Setting::OilPressureFormat, v.includeOil ? u"1" : u"0");
    setHeaderText(t, HeaderItem::SensorKind, v.includeOil ? u"1" : u"3");
    settings.setText(Setting::NewTestUnloading, v.includeUnloading ? u"1" : u"0");
    settings.setText(Setting::NewTestGeneratesDisplacements, v.makeDisplacements ? u"1" : u"0");
    settings.setText(Setting::NewTestWholeLoads, v.wholeLoads ? u"1" : u"0");
    // The unloading and displacements of a kind that always unloads were not the engineer's
    // choice: the stored choices stay for the other kinds.
    if (rules.unloading == NewTestUnloading::Always) {
        settings.setText(Setting::NewTestGeneratesDisplacements,
                         QString::number(keptDisplacements));
        settings.setText(Setting::NewTestUnloading, QString::number(keptUnloading));
    }
    settings.setText(Setting::NewTestMaxLoadingDisplacement,
                     doubleText(leadingNumber(v.maxDisplacement)));
    settings.setText(Setting::NewTestFinalDisplacement,
                     doubleText(leadingNumber(v.finalDisplacement)));
    settings.setText(Setting::NewTestInitialDisplacement,
                     doubleText(leadingNumber(v.initialDisplacement)));

    NewTestChoices choices;
    choices.testKind = kind;
    choices.startLevel = int(wholeOf(v.startLevel));
    choices.levelCount = int(wholeOf(v.levelCount));
    choices.maxLoad = static_cast<float>(numberOr0(v.maxLoad));
    choices.includeUnloading = v.includeUnloading;
    choices.makeDisplacements = v.makeDisplacements;
    choices.wholeLoads = v.wholeLoads;
    if (v.makeDisplacements) {
        choices.initialDisplacement = static_cast<float>(numberOr0(v.initialDisplacement));
        choices.maxDisplacement = static_cast<float>(numberOr0(v.maxDisplacement));
        choices.finalDisplacement = static_cast<float>(numberOr0(v.finalDisplacement));
    }
    choices.startTime = v.startTime;

    n.test.PlateArea =
        static_cast<float>(numberOr0(formatNumber(numberOr0(v.plateArea), u"##0.00")));
    setHeaderText(t, HeaderItem::PlateArea, singleText(n.test.PlateArea));
    setHeaderText(t, HeaderItem::MaxTestLoad, v.maxLoad.trimmed());
    nameNewTest(n, kind);
    const bool upliftCurves = inFamily(n.test.StandardCode, StandardFamily::UpliftCurves) ||
                              isUpliftCategory(n.test.TestTypeCode);
    settings.setText(Setting::PrintUpliftCurves, upliftCurves ? u"1" : u"0");

    // The staged standards load in tenths of the maximum load, some in their own levels only.
    const int code = n.test.StandardCode;
    if (!isCycleText(v.levelCount)) {
        const StandardFacts& facts = factsOf(code);
        const bool tenths = !facts.loadTenths.empty();
        n.test.LoadStep =
            static_cast<float>(choices.maxLoad / (tenths ? 10.0 : choices.levelCount));
        // An entry with a level count of its own puts it into the box again, whatever was
        // typed. The loads of the staged standards come from their tenths, while the steps of
        // the generated displacements count the levels of the boxes.
        const StandardEntry* entry = catalogue_.entry(listKind_, view_.position, true);
        if (entry && !entry->newTestLevelCount.isEmpty()) {
            setBoxText(NewTestBox::LevelCount, entry->newTestLevelCount);
            choices.levelCount = int(wholeOf(v.levelCount));
        }
    }
    setHeaderText(t, HeaderItem::LoadStep, singleText(n.test.LoadStep));
    setHeaderText(t, HeaderItem::StandardCode, QString::number(code));
    for (std::size_t b = 0; b < StabilityRuleItems.size(); ++b)
        setHeaderText(t, StabilityRuleItems[b], v.boxes[b]);
    for (int i = 0; i < 6; ++i) {
        const QString load = v.boxes[std::size_t(4 + i)].trimmed();
        const QString unload = v.boxes[std::size_t(10 + i)].trimmed();
        setHeaderText(t, loadIntervalItem(i), load);
        setHeaderText(t, unloadIntervalItem(i), unload);
    }
    for (int k = 0; k < 12; ++k) n.test.ChannelEnabled[std::size_t(k)] = v.gauges[std::size_t(k)];
    storeChannelFlags(n);
    setReadingSchedule(n);

    const NewTestLayout layout = newTestLayout(kind, code, v.plateArea);
    n.test.DataKind = layout.dataKind;
    choices.readingsPerLoadLevel = layout.loadReadings + 1;
    choices.readingsPerUnloadLevel = layout.unloadReadings + 1;
    choices.residualReadings = layout.finalReadings + 1;
    choices.cyclicHorizontal = layout.cyclicHorizontal;
    n.test.MaxTestLoad = choices.maxLoad;
    setHeaderText(t, HeaderItem::HeaderVersion, u"2.0.7");
    n.test.RawInfoPresent = true;

    if (v.loadSettlementTable) {
        LoadSettlementPlan plan;
        plan.StandardCode = code;
        plan.LoadStep = n.test.LoadStep;
        plan.LoadReadIntervals = n.test.LoadReadIntervals;
        plan.UnloadReadIntervals = n.test.UnloadReadIntervals;
        plan.StartLevel = choices.startLevel;
        plan.LastLevel = choices.levelCount;
        plan.LoadReadingCount = choices.readingsPerLoadLevel;
        plan.UnloadReadingCount = choices.readingsPerUnloadLevel;
        plan.FinalReadingCount = choices.residualReadings;
        plan.MaxLoad = choices.maxLoad;
        plan.includeUnloading = v.includeUnloading;
        if (auto refused = writeLoadSettlementRows(n.test, loadSettlementRows(plan))) {
            asker.tell(WarningTitle, *refused, Icon::Exclamation);
            outcome.focusBox = NewTestBox::LevelCount;
            return outcome;
        }
        n.view.TableView = 2;
    } else {
        // Without a generator the record table stays empty, and the note says so.
        RecordGeneration made{RecordGeneration::Outcome::NotAvailable,
                              QStringLiteral("新建的数据记录表为空，请输入读数。")};
        if (generator) made = generator(n, choices);
        if (made.outcome == RecordGeneration::Outcome::Refused) {
            asker.tell(WarningTitle, made.message, Icon::Exclamation);
            outcome.focusBox = NewTestBox::LevelCount;
            return outcome;
        }
        if (made.outcome == RecordGeneration::Outcome::NotAvailable) {
            n.test.ReadingCount = 0;
            outcome.note = made.message;
        }
        t[n.test.ReadingCount].Time.setText(u"11111");
        // The family of the new test's data kind (not the kind's: a single-cycle horizontal test
        // has ordinary records) may keep its readings in records of its own.
        const Family& family = familyOf(n.test);
        if (const auto own = family.header.newTest.recordsFromReadings) {
            own(n, layout);
        } else if (n.test.ReadingCount > 0 && t[0].LsTime.is("99999")) {
            // The walk opens row 0 as a level: a table without readings keeps its end mark there.
            walkLevels(n);
        }
        n.view.TableView = 1;
        n.view.RecalcOilPressure =
            n.test.RecordLayout == Layout::VrtOil && family.records.oilPressuresFromLoads;
    }

    n.test.ManualAxes = false;
    // The header items the open fills where a file leaves them empty are filled here too, so that
    // the new test holds what its saved file gives back when opened, and a second save writes the
    // same bytes.
    applyHeaderDefaults(t);
    // The levels are computed for a document only: the new one has its name first.
    n.CurrentFilePath = NewDocumentName + formatOfTest(n).extension.toString();
    recompute(n);
    fillPlateMaxLoad(n);
    n.view.CurveView = 1;
    n.Untitled = true;
    n.DataModified = true;
    // A completed OK keeps the new standard; the dialog is done.
    entryCode_ = code;
    outcome.equipmentFollows = n.view.RecalcOilPressure;
    outcome.test = std::move(fresh);
    return outcome;
}

CommandResult newTestResult(const SessionParts& n, const QString& note,
                            const SettingsWriteResult& settingsWritten) {
    CommandResult result;
    result.change = Change::NewTest;
    result.undo = UndoStep::Reset;
    result.refresh =
        Refresh::Caption | Refresh::HeaderPanel | Refresh::Table | Refresh::Curve | Refresh::Menus;
    result.table = n.view.TableView;
    result.curve = 1;
    QString text = note;
    if (!settingsWritten.ok)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) +
                QStringLiteral("选项未能保存到设置文件：%1").arg(settingsWritten.error);
    if (!text.isEmpty())
        result.message = {QString(), text, Icon::None, CommandMessage::Place::StatusBar};
    return result;
}

} // namespace vrt
