// The standard selection dialog's logic: loading from the open test, the options, the list and
// its selection, the boxes, and OK with its questions, checks and the standard applied.
#include "core/standards/StandardDialog.h"

#include "core/base/BoxText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/files/HeaderPanel.h"
#include "core/model/AxisSteps.h"
#include "core/model/Header.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/RecordTable.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/standards/ParameterBoxChecks.h"
#include "core/standards/StandardFacts.h"
#include "core/standards/TestCategoryNames.h"
#include "core/tables/RecordCommands.h"

#include <cfloat>
#include <initializer_list>

namespace vrt {

namespace {

const QString Hint = QStringLiteral("提示！");
const QString Warning = QStringLiteral("警告");
const QString Custom = QStringLiteral("自定义");

constexpr int HeaderRowsCompared = 100;

int boxIndex(int box) {
    return box - FirstParameterBox;
}

// The header item parameter box `box` (13 to 28) stands for.
ItemPlace boxItem(int box) {
    if (box <= StabilityBox)
        return placeOf(StabilityRuleItems[std::size_t(box - FirstParameterBox)]);
    return box <= 22 ? loadIntervalItem(box - 17) : unloadIntervalItem(box - 23);
}

// Uplift tests whose report shows the uplift curves.
bool drawsUpliftCurves(int code, int testType) {
    return isUpliftCategory(testType) || inFamily(code, StandardFamily::UpliftCurves);
}

// Whether the dialog left the test as it found it: the header items by their texts (a field
// rewritten with the same text is no change) and the values the dialog sets.
bool sameTest(const SessionParts& a, const SessionParts& b) {
    if (a.test.StandardCode != b.test.StandardCode || a.test.TestTypeCode != b.test.TestTypeCode ||
        a.test.LoadInKn != b.test.LoadInKn || a.test.PlateArea != b.test.PlateArea ||
        a.test.LoadReadIntervals != b.test.LoadReadIntervals ||
        a.test.UnloadReadIntervals != b.test.UnloadReadIntervals ||
        a.test.ReadingCount != b.test.ReadingCount || a.test.LsRowCount != b.test.LsRowCount)
        return false;
    for (int r = 0; r < HeaderRowsCompared; ++r)
        for (Field f : {Field::A, Field::B, Field::C, Field::D, Field::E})
            if (headerText(a.test.RecordTable, r, f) != headerText(b.test.RecordTable, r, f))
                return false;
    for (int r = 0; r < RowTable::RowCount; ++r)
        if (a.test.RecordTable[r].LsTime != b.test.RecordTable[r].LsTime) return false;
    return a.options.SettingsTable.text(Setting::PrintUpliftCurves) ==
           b.options.SettingsTable.text(Setting::PrintUpliftCurves);
}

} // namespace

QString testNameOfStandard(int standardCode, int testTypeCode) {
    const StandardFacts& facts = factsOf(standardCode);
    if (facts.in(StandardFamily::DialogTestName)) return facts.testName;
    if (namedByTestType(testTypeCode)) return testTypeName(testTypeCode, true);
    return {};
}

StandardDialog::StandardDialog(const Session& s, const StandardCatalogue& catalogue)
    : catalogue_(catalogue), original_(std::make_unique<Session>(s.duplicate())),
      test_(std::make_unique<Session>(s.duplicate())) {
    Session& t = *test_;
    if (!headerNumber(t.test.RecordTable, HeaderItem::TestCategory))
        setHeaderText(t.test.RecordTable, HeaderItem::TestCategory, u"1");
    chosenCode_ = t.test.StandardCode;
    chosenType_ = t.test.TestTypeCode;
    const int type = TestTypeFromCode(t.test.StandardCode,
                                      headerText(t.test.RecordTable, HeaderItem::TestCategory));
    view_.group = familyOfCategory(type);
    if (familyOf(view_.group).header.plateLoads) {
        view_.plateAreaShown = true;
        view_.plateArea = boxText(t.test.PlateArea, u"##0.00");
    }
    fillStandardList();
    if (inFamily(t.test.StandardCode, StandardFamily::BearingCapacity)) {
        view_.bearingShown = true;
        view_.bearingUnit = t.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
        view_.bearingValue = headerText(t.test.RecordTable, HeaderItem::BearingCapacity);
    }
}

StandardDialog::~StandardDialog() = default;

void StandardDialog::checkOption(FamilyId group) {
    chosenCode_ = test_->test.StandardCode;
    view_.group = group;
    fillStandardList();
    view_.plateAreaShown = familyOf(group).header.plateLoads;
}

void StandardDialog::fillStandardList() {
    view_.list.clear();
    for (const StandardEntry* e : catalogue_.entries(view_.group)) view_.list << e->listText;
    const QString name = headerText(test_->test.RecordTable, HeaderItem::StandardName).trimmed();
    view_.list << (chosenCode_ >= 90000 && !name.isEmpty()
                       ? QStringLiteral("%1(%2)").arg(Custom, name)
                       : Custom);
    const int position = catalogue_.positionOf(view_.group, chosenCode_);
    if (position == catalogue_.customPosition(view_.group) && isCustomStandard(chosenCode_))
        loadBoxesFromHeader();
    selectPosition(position);
}

// A custom standard keeps its parameters in the header items.
void StandardDialog::loadBoxesFromHeader() {
    const RowTable& t = test_->test.RecordTable;
    for (int box = 13; box <= 28; ++box) view_.boxes[boxIndex(box)] = headerText(t, boxItem(box));
    view_.boxes[boxIndex(29)] = view_.boxes[boxIndex(22)];
    view_.boxes[boxIndex(30)] = view_.boxes[boxIndex(28)];
}

bool StandardDialog::atCustomEntry() const {
    return view_.position == catalogue_.customPosition(view_.group);
}

void StandardDialog::selectPosition(int position) {
    view_.position = position;
    applyEntry();
}

// One algorithm for every group: a standard's entry shows its preset and becomes the choice;
// the custom entry keeps the boxes for the engineer to fill in. Nothing reaches the test here.
void StandardDialog::applyEntry() {
    if (const StandardEntry* e = catalogue_.entry(view_.group, view_.position)) {
        view_.boxes = e->boxes;
        chosenCode_ = e->StandardCode;
        chosenType_ = e->TestTypeCode;
    } else if (atCustomEntry()) {
        view_.boxes[boxIndex(29)] = view_.boxes[boxIndex(22)];
        view_.boxes[boxIndex(30)] = view_.boxes[boxIndex(28)];
        if (!isCustomStandard(chosenCode_)) chosenCode_ = CustomStandardCode;
        chosenType_ = categoryOfFamily(view_.group);
    }
    view_.boxesEnabled = atCustomEntry();
}

bool StandardDialog::takesKey(int box, QChar key) {
    if (box == PlateAreaBox || box == StabilityBox) return true;
    if (key.isDigit() || key == u'.') return true;
    if (key.unicode() == 8) {
        changed_ = true;
        return true;
    }
    return false;
}

void StandardDialog::setBoxText(int box, const QString& text) {
    if (box == PlateAreaBox)
        view_.plateArea = text;
    else if (box >= FirstParameterBox && box <= LastParameterBox && view_.boxesEnabled)
        view_.boxes[boxIndex(box)] = text;
}

// The custom entry's boxes against the parameters the test holds.
bool StandardDialog::customBoxesDiffer() const {
    const RowTable& t = test_->test.RecordTable;
    for (int box = 13; box <= 28; ++box)
        if (view_.boxes[boxIndex(box)].trimmed() != headerText(t, boxItem(box))) return true;
    return false;
}

OkResult StandardDialog::ok(Asker& asker) {
    focusPlateArea_ = false;
    focusBox_ = 0;
    testChanged_ = false;
    Session& t = *test_;
    if (!t.isOpen()) return OkResult::Closed;

    // A plate area is a positive number. Only a plate test shows its box; any other test keeps
    // the plate area it has.
    const std::optional<double> area =
        view_.plateAreaShown ? toNumber(view_.plateArea) : std::optional<double>(t.test.PlateArea);
    if (view_.plateAreaShown && (!area || !(*area > 0) || *area > FLT_MAX)) {
        asker.tell(Warning, QStringLiteral("压板面积输入非法,请重新输入!"), Icon::Exclamation);
        focusPlateArea_ = true;
        return OkResult::StayOpen;
    }

    // The boxes the test takes: the same check as a new test's, which names the field.
    if (atCustomEntry() || chosenCode_ != t.test.StandardCode) {
        if (const auto refused = parameterBoxRefusal(view_.boxes, atCustomEntry())) {
            asker.tell(Warning, refused->message, Icon::Exclamation);
            focusBox_ = refused->box;
            return OkResult::StayOpen;
        }
    }

    const float oldArea = t.test.PlateArea;
    const bool oldKn = t.test.LoadInKn;
    const FamilyHeader& checked = familyOf(view_.group).header;
    const bool newKn = !checked.plateLoads;
    if (view_.plateAreaShown) {
        setHeaderText(t.test.RecordTable, HeaderItem::PlateArea, view_.plateArea.trimmed());
        t.test.PlateArea = static_cast<float>(*area);
    }

    // The answer decides only whether the readings are converted again; the instrument mark
    // of the header stays as it was read.
    std::optional<QString> question;
    if (newKn != oldKn)
        question = QStringLiteral("改变了桩基类型，需要重新计算吗？");
    else if (!newKn && t.test.ReadingCount > 0 && t.test.PlateArea != oldArea)
        question = QStringLiteral("改变了压板面积，需要重新计算吗？");
    if (question) {
        changed_ = true;
        const Answer answer =
            asker.ask(Hint, *question, Buttons::YesNo, Answer::Yes, Icon::Information);
        if (answer == Answer::Yes && t.test.ReadingCount > 0) {
            const CommandResult converted = convertReadingsToLoadSettlement(t);
            if (!converted.message.isEmpty()) asker.tell(Hint, converted.message.text, Icon::None);
            converted_ = converted_ || converted.changed();
        }
    }

    if (t.test.StandardCode >= NamedCustomStandardBase && chosenCode_ == CustomStandardCode)
        chosenCode_ = t.test.StandardCode;
    if (chosenCode_ != t.test.StandardCode || (atCustomEntry() && customBoxesDiffer())) {
        changed_ = true;
        if (asker.ask(Hint, QStringLiteral("规范确定需要改变吗？"), Buttons::OkCancel, Answer::Ok,
                      Icon::Information) != Answer::Ok)
            return OkResult::StayOpen;
        for (int box = 13; box <= 16; ++box)
            setHeaderText(t.test.RecordTable, boxItem(box), view_.boxes[boxIndex(box)]);
        for (int box = 17; box <= 28; ++box) {
            const QString text = view_.boxes[boxIndex(box)].trimmed();
            setHeaderText(t.test.RecordTable, boxItem(box), text);
            const int minutes = static_cast<int>(roundHalfEven(*toNumber(text)));
            if (box <= 22)
                t.test.LoadReadIntervals[std::size_t(box - 17)] = minutes;
            else
                t.test.UnloadReadIntervals[std::size_t(box - 23)] = minutes;
        }
        // The report's uplift curves follow the standard the test now has.
        if (drawsUpliftCurves(chosenCode_, chosenType_))
            t.options.SettingsTable.setText(Setting::PrintUpliftCurves, u"1");
        setHeaderText(t.test.RecordTable, HeaderItem::StandardCode, QString::number(chosenCode_));
        t.test.StandardCode = chosenCode_;
        // A custom code's category is the one stored: the header takes the choice also where the
        // test counted as of it already, or the file would name another kind of test.
        const bool categoryStored =
            !isCustomStandard(chosenCode_) ||
            headerNumber(t.test.RecordTable, HeaderItem::TestCategory) == double(chosenType_);
        if (chosenType_ != t.test.TestTypeCode || !categoryStored) {
            t.test.TestTypeCode = chosenType_;
            setHeaderText(t.test.RecordTable, HeaderItem::TestCategory,
                          QString::number(chosenType_));
        }
    }
    if (checked.optionStoresCategory)
        setHeaderText(t.test.RecordTable, HeaderItem::TestCategory,
                      QString::number(categoryOfFamily(view_.group)));
    t.test.LoadInKn = newKn;
    // Tests in kPa show their plate area from where a pile keeps its length: it follows the unit
    // the test has now.
    if (!t.test.LoadInKn) copyPlateAreaBytes(t.test.RecordTable);

    const QString name = testNameOfStandard(t.test.StandardCode, t.test.TestTypeCode);
    if (!name.isEmpty()) setHeaderText(t.test.RecordTable, HeaderItem::TestName, name);
    setReadingSchedule(t);
    if (!t.test.LoadInKn && headerLayoutOf(t.test) != HeaderLayout::Anchor)
        setHeaderText(t.test.RecordTable, HeaderItem::MaxTestLoad,
                      headerText(t.test.RecordTable, HeaderItem::DiameterOrMaxLoad));

    testChanged_ = changed_ || !sameTest(t, *original_);
    if (testChanged_) {
        t.DataModified = true;
        recompute(t);
    }
    return OkResult::Closed;
}

std::unique_ptr<Session> StandardDialog::takeTest() {
    return std::move(test_);
}

} // namespace vrt
