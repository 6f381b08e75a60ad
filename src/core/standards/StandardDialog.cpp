// The standard selection dialog's logic: loading from the open test, the options, the list and
// its selection, the boxes, and OK with its questions, checks and the standard applied.
#include "standards/StandardDialog.h"

#include "base/VbNumber.h"
#include "files/HeaderPanel.h"
#include "model/AxisSteps.h"
#include "model/LevelSummary.h"
#include "model/LevelWalk.h"
#include "model/RecordTable.h"
#include "model/Schedule.h"
#include "model/Session.h"
#include "model/StandardCodes.h"
#include "platform/Asker.h"
#include "tables/RecordCommands.h"

#include <algorithm>
#include <cfloat>
#include <initializer_list>
#include <vector>

namespace vrt {

namespace {

const QString Hint = QStringLiteral("提示！");
const QString Warning = QStringLiteral("警告");
const QString Custom = QStringLiteral("自定义");

constexpr int HeaderRowsCompared = 100;

bool isCustomCode(int code) {
    return code == 9 || code >= 90000;
}

int boxIndex(int box) {
    return box - FirstParameterBox;
}

// The test names that standards give; where several rows hold, the last one names the test.
struct NameRule {
    std::vector<int> codes;
    int testType; // -1: the codes alone
    const char16_t* name;
};

const std::vector<NameRule>& nameRules() {
    static const std::vector<NameRule> rules{
        {{20, 23, 36}, -1, u"锚杆基本试验"},
        {{22}, -1, u"岩石锚杆抗拔试验"},
        {{21, 24, 37, 148}, -1, u"锚杆验收试验"},
        {{25}, -1, u"抗浮锚杆试验"},
        {{26}, -1, u"土钉抗拔试验"},
        {{27, 28}, -1, u"锚杆抗拔试验"},
        {{29}, -1, u"土钉抗拔承载力试验"},
        {{30}, -1, u"土钉抗拔极限承载力试验"},
        {{38}, -1, u"岩石锚杆抗拔试验"},
        {{39}, -1, u"土层锚杆抗拔试验"},
        {{40}, -1, u"锚杆基本试验"},
        {{41, 42, 44}, -1, u"锚杆验收试验"},
        {{43}, -1, u"砂石锚杆基本试验"},
        {{66}, -1, u"预应力锚杆基本试验"},
        {{67, 94}, -1, u"锚杆验收试验"},
        {{2, 10, 17, 32, 71, 103, 104, 120, 121, 122, 141, 142, 155, 156, 167, 172},
         -1,
         u"平板载荷试验"},
        {{13, 19, 70, 81, 115, 118, 140, 147, 152, 154, 169}, 5, u"单桩竖向抗拔静载试验"},
        {{77, 93, 145, 158, 160, 166, 171, 203, 253, 288, 403}, 7, u"单桩水平静载试验"},
        {{119}, -1, u"岩石地基载荷试验"},
        {{62, 76, 144, 157, 159, 165, 170, 402}, 4, u"水平静载试验"},
    };
    return rules;
}

// Uplift tests whose report shows the uplift curves.
bool drawsUpliftCurves(int code, int testType) {
    const std::initializer_list<int> codes{13, 19, 70, 81, 97, 99, 115, 118, 140, 147, 152, 154, 169};
    return testType == 5 || std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Whether the dialog left the test as it found it: the header items by their texts (a field
// rewritten with the same text is no change) and the values the dialog sets.
bool sameTest(const Session& a, const Session& b) {
    if (a.StandardCode != b.StandardCode || a.TestTypeCode != b.TestTypeCode ||
        a.LoadInKn != b.LoadInKn || a.PlateArea != b.PlateArea ||
        a.LoadReadIntervals != b.LoadReadIntervals ||
        a.UnloadReadIntervals != b.UnloadReadIntervals || a.ReadingCount != b.ReadingCount ||
        a.LsRowCount != b.LsRowCount)
        return false;
    for (int r = 0; r < HeaderRowsCompared; ++r)
        for (Field f : {Field::A, Field::B, Field::C, Field::D, Field::E})
            if (headerText(a.RecordTable, r, f) != headerText(b.RecordTable, r, f)) return false;
    for (int r = 0; r < RowTable::RowCount; ++r)
        if (a.RecordTable[r].LsTime != b.RecordTable[r].LsTime) return false;
    return a.SettingsTable.text(11, Field::B) == b.SettingsTable.text(11, Field::B);
}

} // namespace

QString testNameOfStandard(int standardCode, int testTypeCode) {
    QString name;
    for (const NameRule& rule : nameRules()) {
        const bool byCode = std::find(rule.codes.begin(), rule.codes.end(), standardCode) !=
                            rule.codes.end();
        if (byCode || (rule.testType >= 0 && rule.testType == testTypeCode))
            name = QString::fromUtf16(rule.name);
    }
    return name;
}

StandardDialog::StandardDialog(const Session& s, const StandardCatalogue& catalogue)
    : catalogue_(catalogue), original_(std::make_unique<Session>(s)),
      test_(std::make_unique<Session>(s)) {
    Session& t = *test_;
    if (!headerNumber(t.RecordTable, 36, Field::A)) setHeaderText(t.RecordTable, 36, Field::A, u"1");
    chosenCode_ = t.StandardCode;
    chosenType_ = t.TestTypeCode;
    const int type = TestTypeFromCode(t.StandardCode, headerText(t.RecordTable, 36, Field::A));
    if (type >= 0 && type <= 7) view_.group = StandardCatalogue::groupOfTestType(type);
    if (type == 0) {
        view_.plateAreaShown = true;
        view_.plateArea = formatNumber(t.PlateArea, u"##0.00");
    }
    fillStandardList();
    if (t.StandardCode == 10) {
        view_.bearingShown = true;
        view_.bearingUnit = t.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
        view_.bearingValue = headerText(t.RecordTable, 71, Field::C);
    }
}

StandardDialog::~StandardDialog() = default;

void StandardDialog::checkOption(StandardGroup group) {
    chosenCode_ = test_->StandardCode;
    view_.group = group;
    fillStandardList();
    view_.plateAreaShown = group == StandardGroup::Plate;
}

void StandardDialog::fillStandardList() {
    view_.list.clear();
    for (const StandardEntry* e : catalogue_.entries(view_.group)) view_.list << e->listText;
    const QString name = headerText(test_->RecordTable, 72, Field::C).trimmed();
    view_.list << (chosenCode_ >= 90000 && !name.isEmpty()
                       ? QStringLiteral("%1(%2)").arg(Custom, name)
                       : Custom);
    const int position = catalogue_.positionOf(view_.group, chosenCode_);
    if (position == catalogue_.customPosition(view_.group) && isCustomCode(chosenCode_))
        loadBoxesFromHeader();
    selectPosition(position);
}

// A custom standard keeps its parameters in the header items.
void StandardDialog::loadBoxesFromHeader() {
    const RowTable& t = test_->RecordTable;
    for (int box = 13; box <= 16; ++box)
        view_.boxes[boxIndex(box)] = headerText(t, box, Field::B);
    for (int box = 17; box <= 28; ++box)
        view_.boxes[boxIndex(box)] = headerText(t, box - 1, Field::A);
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
        if (!isCustomCode(chosenCode_)) chosenCode_ = 9;
        chosenType_ = StandardCatalogue::customTestType(view_.group);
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
    const RowTable& t = test_->RecordTable;
    for (int box = 13; box <= 16; ++box)
        if (view_.boxes[boxIndex(box)].trimmed() != headerText(t, box, Field::B)) return true;
    for (int box = 17; box <= 28; ++box)
        if (view_.boxes[boxIndex(box)].trimmed() != headerText(t, box - 1, Field::A)) return true;
    return false;
}

OkResult StandardDialog::ok(Asker& asker) {
    focusPlateArea_ = false;
    testChanged_ = false;
    Session& t = *test_;
    if (t.CurrentFilePath.isEmpty()) return OkResult::Closed;

    // A plate area is a positive number. Only a plate test shows its box; any other test keeps
    // the plate area it has.
    const std::optional<double> area =
        view_.plateAreaShown ? toNumber(view_.plateArea) : std::optional<double>(t.PlateArea);
    if (view_.plateAreaShown && (!area || !(*area > 0) || *area > FLT_MAX)) {
        asker.tell(Warning, QStringLiteral("压板面积输入非法,请重新输入!"), Icon::Exclamation);
        focusPlateArea_ = true;
        return OkResult::StayOpen;
    }

    // Custom intervals become whole minutes of the reading schedule: they must be numbers.
    if (atCustomEntry() || chosenCode_ != t.StandardCode) {
        for (int box = 17; box <= 28; ++box) {
            const std::optional<double> v = toNumber(view_.boxes[boxIndex(box)]);
            if (!v || roundHalfEven(*v) < 0 || roundHalfEven(*v) > 32767) {
                asker.tell(Warning,
                           QStringLiteral("加载定时和卸载定时须为0到32767的数字,请重新输入!"),
                           Icon::Exclamation);
                return OkResult::StayOpen;
            }
        }
    }

    const float oldArea = t.PlateArea;
    const bool oldKn = t.LoadInKn;
    const bool newKn = view_.group != StandardGroup::Plate;
    if (view_.plateAreaShown) {
        setHeaderText(t.RecordTable, 3, Field::B, view_.plateArea.trimmed());
        t.PlateArea = static_cast<float>(*area);
    }

    // The answer decides only whether the readings are converted again; the instrument mark
    // of the header stays as it was read.
    std::optional<QString> question;
    if (newKn != oldKn)
        question = QStringLiteral("改变了桩基类型，需要重新计算吗？");
    else if (!newKn && t.ReadingCount > 0 && t.PlateArea != oldArea)
        question = QStringLiteral("改变了压板面积，需要重新计算吗？");
    if (question) {
        changed_ = true;
        const Answer answer = asker.ask(Hint, *question, Buttons::YesNo, Answer::Yes, Icon::Information);
        if (answer == Answer::Yes && t.ReadingCount > 0) {
            const CommandResult converted = datTrans_Click(t);
            if (!converted.message.isEmpty()) asker.tell(Hint, converted.message.text, Icon::None);
            converted_ = converted_ || converted.changed();
        }
    }

    if (t.StandardCode >= 90000 && chosenCode_ == 9) chosenCode_ = t.StandardCode;
    if (chosenCode_ != t.StandardCode || (atCustomEntry() && customBoxesDiffer())) {
        changed_ = true;
        if (asker.ask(Hint, QStringLiteral("规范确定需要改变吗？"), Buttons::OkCancel, Answer::Ok,
                      Icon::Information) != Answer::Ok)
            return OkResult::StayOpen;
        for (int box = 13; box <= 16; ++box)
            setHeaderText(t.RecordTable, box, Field::B, view_.boxes[boxIndex(box)]);
        for (int box = 17; box <= 28; ++box) {
            const QString text = view_.boxes[boxIndex(box)].trimmed();
            setHeaderText(t.RecordTable, box - 1, Field::A, text);
            const int minutes = static_cast<int>(roundHalfEven(*toNumber(text)));
            if (box <= 22)
                t.LoadReadIntervals[std::size_t(box - 17)] = minutes;
            else
                t.UnloadReadIntervals[std::size_t(box - 23)] = minutes;
        }
        // The report's uplift curves follow the standard the test now has.
        if (drawsUpliftCurves(chosenCode_, chosenType_))
            t.SettingsTable.setText(11, Field::B, u"1");
        setHeaderText(t.RecordTable, 69, Field::C, QString::number(chosenCode_));
        t.StandardCode = chosenCode_;
        if (chosenType_ != t.TestTypeCode) {
            t.TestTypeCode = chosenType_;
            setHeaderText(t.RecordTable, 36, Field::A, QString::number(chosenType_));
        }
    }
    if (view_.group == StandardGroup::Pile) setHeaderText(t.RecordTable, 36, Field::A, u"1");
    if (view_.group == StandardGroup::Plate) setHeaderText(t.RecordTable, 36, Field::A, u"0");
    t.LoadInKn = newKn;
    // Tests in kPa show their plate area from item 11 A: it follows the unit the test has now.
    if (!t.LoadInKn) t.RecordTable[11].ItemA = t.RecordTable[3].ItemB;

    const QString name = testNameOfStandard(t.StandardCode, t.TestTypeCode);
    if (!name.isEmpty()) setHeaderText(t.RecordTable, 13, Field::A, name);
    timeset(t);
    if (!t.LoadInKn && headerFamily(t) != HeaderFamily::Anchor)
        setHeaderText(t.RecordTable, 7, Field::B, headerText(t.RecordTable, 10, Field::A));

    testChanged_ = changed_ || !sameTest(t, *original_);
    if (testChanged_) {
        t.DataModified = true;
        if (!t.RecordTable[0].Time.is(ReadingEndMark)) soutoqs(t);
        CalcLevelSummary(t);
        genXY(t);
    }
    return OkResult::Closed;
}

std::unique_ptr<Session> StandardDialog::takeTest() {
    return std::move(test_);
}

} // namespace vrt
