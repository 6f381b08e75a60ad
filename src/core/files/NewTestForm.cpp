// The new-test dialog's controls and their rules: the opening from the settings, the test-kind
// and table-kind rules, the standard list, the key filter and the displacement corrections.
// OK is in NewTestCreate.cpp.
#include "core/files/NewTestForm.h"

#include "core/base/BoxText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"

#include <cmath>

namespace vrt {

namespace {

const QString CustomEntry = QStringLiteral("自定义");

bool isSingleCycleCategory(int testType) {
    return isSingleCycleAnchorCategory(testType) || isHorizontalSingleCycleCategory(testType);
}

// A displacement box's value, compared as a single; nothing when the text is no number.
std::optional<float> boxValue(const QString& text) {
    const std::optional<double> v = toNumber(text.trimmed());
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

// Two thirds of the maximum, rounded down to a whole number.
QString twoThirds(double maximum) {
    return QString::number(static_cast<long long>(std::floor(maximum * 2 / 3)));
}

} // namespace

NewTestForm::NewTestForm(const SessionParts& open, const StandardCatalogue& catalogue)
    : open_(open), catalogue_(catalogue) {
    const SettingsRecords& settings = open.options.SettingsTable;
    view_.includeUnloading = settings.flag(Setting::NewTestUnloading);
    view_.includeOil = settings.flag(Setting::OilPressureFormat);
    view_.makeDisplacements = settings.flag(Setting::NewTestGeneratesDisplacements);
    view_.wholeLoads = settings.flag(Setting::NewTestWholeLoads);
    updateDisplacementBoxes();

    double maximum = leadingNumber(settings.text(Setting::NewTestMaxLoadingDisplacement));
    double final = leadingNumber(settings.text(Setting::NewTestFinalDisplacement));
    const double initial = leadingNumber(settings.text(Setting::NewTestInitialDisplacement));
    if (!(maximum > final)) final = std::floor(maximum * 2 / 3);
    // Negative values become 0; "##0.00" as the boxes show a value at opening, with the further
    // decimals of a value typed with more.
    auto shown = [](double v) { return vrt::boxText(v < 0 ? 0.0 : v, u"##0.00"); };
    view_.maxDisplacement = shown(maximum);
    view_.finalDisplacement = shown(final);
    view_.initialDisplacement = shown(initial);
    view_.startTime = QDateTime::currentDateTime();

    listKind_ = DefaultFamily;
    fillStandardList();
    selectPosition(catalogue_.positionOf(DefaultFamily, 5, true));
}

NewTestForm::~NewTestForm() = default;

void NewTestForm::fillStandardList() {
    view_.list = catalogue_.listTexts(listKind_, true);
    view_.list << CustomEntry;
    selectPosition(catalogue_.positionOf(listKind_, entryCode_, true));
}

void NewTestForm::selectPosition(int position) {
    if (position < 0 || position >= view_.list.size()) return;
    view_.position = position;
    applyEntry();
}

void NewTestForm::applyEntry() {
    const StandardEntry* e = catalogue_.entry(listKind_, view_.position, true);
    if (e) {
        view_.boxes = e->boxes;
        entryCode_ = e->StandardCode;
        entryType_ = e->TestTypeCode;
        if (!e->newTestLevelCount.isEmpty()) view_.levelCount = e->newTestLevelCount;
    } else {
        view_.boxes[29 - 13] = view_.boxes[22 - 13];
        view_.boxes[30 - 13] = view_.boxes[28 - 13];
        if (!isCustomStandard(entryCode_)) entryCode_ = CustomStandardCode;
        entryType_ = categoryOfFamily(listKind_);
    }
    view_.boxesEnabled = e == nullptr;
    if (familyOf(listKind_).header.newTest.unloading == NewTestUnloading::SingleCycleOnly) {
        // Only a single-cycle test of the kind has unloading levels of its own.
        const SettingsRecords& settings = open_.options.SettingsTable;
        if (e && isSingleCycleCategory(e->TestTypeCode)) {
            view_.includeOil = settings.flag(Setting::OilPressureFormat);
            setIncludeUnloading(settings.flag(Setting::NewTestUnloading));
            view_.includeUnloadingEnabled = true;
        } else {
            setIncludeUnloading(false);
        }
    }
}

void NewTestForm::chooseKind(FamilyId kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= FamilyCount || kind == view_.testKind) return;
    if (!view_.kindEnabled.at(std::size_t(index))) return;
    const FamilyHeader& header = familyOf(kind).header;
    view_.gauges[2] = header.newTest.fourGauges;
    view_.gauges[3] = header.newTest.fourGauges;
    listKind_ = kind;
    fillStandardList();
    view_.plateAreaShown = header.plateLoads;
    view_.loadUnit = header.plateLoads ? QStringLiteral("kPa") : QStringLiteral("kN");
    view_.startLevel = QString::fromUtf16(header.newTest.firstLevel);
    view_.testKind = kind;
    applyKindChecks();
}

// The three check boxes a kind takes from the settings.
void NewTestForm::applyKindChecks() {
    const SettingsRecords& settings = open_.options.SettingsTable;
    switch (familyOf(view_.testKind).header.newTest.unloading) {
    case NewTestUnloading::SingleCycleOnly: // the standard's entry has set the unloading
        view_.includeUnloadingEnabled = false;
        setMakeDisplacements(settings.flag(Setting::NewTestGeneratesDisplacements));
        break;
    case NewTestUnloading::Always:
        setIncludeUnloading(true);
        view_.includeUnloadingEnabled = false;
        view_.includeOil = settings.flag(Setting::OilPressureFormat);
        break;
    case NewTestUnloading::Chosen:
        setIncludeUnloading(settings.flag(Setting::NewTestUnloading));
        view_.includeUnloadingEnabled = true;
        view_.includeOil = settings.flag(Setting::OilPressureFormat);
        setMakeDisplacements(settings.flag(Setting::NewTestGeneratesDisplacements));
        break;
    }
}

void NewTestForm::chooseLoadSettlementTable(bool loadSettlement) {
    if (loadSettlement == view_.loadSettlementTable) return;
    view_.loadSettlementTable = loadSettlement;
    view_.recordOptionsEnabled = !loadSettlement;
    for (const Family* family : families())
        if (!family->header.newTest.fromLoadSettlementTable)
            view_.kindEnabled[std::size_t(family->id)] = !loadSettlement;
    if (loadSettlement) {
        setMakeDisplacements(false);
        chooseKind(DefaultFamily);
    } else {
        setMakeDisplacements(
            open_.options.SettingsTable.flag(Setting::NewTestGeneratesDisplacements));
    }
}

void NewTestForm::setIncludeUnloading(bool on) {
    view_.includeUnloading = on;
    updateDisplacementBoxes();
}

void NewTestForm::setMakeDisplacements(bool on) {
    view_.makeDisplacements = on;
    updateDisplacementBoxes();
}

void NewTestForm::updateDisplacementBoxes() {
    view_.initialEnabled = view_.makeDisplacements;
    view_.maxEnabled = view_.makeDisplacements;
    view_.finalEnabled = view_.makeDisplacements && view_.includeUnloading;
}

bool NewTestForm::takesKey(QChar key) {
    return (key >= u'0' && key <= u'9') || key == u'.' || key == QChar(8);
}

QString* NewTestForm::box(int b) {
    if (b >= 13 && b <= 30) return &view_.boxes[std::size_t(b - 13)];
    switch (b) {
    case NewTestBox::MaxLoad:
        return &view_.maxLoad;
    case NewTestBox::LevelCount:
        return &view_.levelCount;
    case NewTestBox::StartLevel:
        return &view_.startLevel;
    case NewTestBox::PlateArea:
        return &view_.plateArea;
    case NewTestBox::InitialDisplacement:
        return &view_.initialDisplacement;
    case NewTestBox::FinalDisplacement:
        return &view_.finalDisplacement;
    case NewTestBox::MaxDisplacement:
        return &view_.maxDisplacement;
    default:
        return nullptr;
    }
}

void NewTestForm::setBoxText(int b, const QString& text) {
    if (QString* t = box(b)) *t = text;
}

QString NewTestForm::boxText(int b) const {
    const QString* t = const_cast<NewTestForm*>(this)->box(b);
    return t ? *t : QString();
}

void NewTestForm::focusLost(int b) {
    QString* text = box(b);
    if (!text) return;
    // The first two checks of every displacement box: no number or below 0 gives "0".
    std::optional<float> value = boxValue(*text);
    if (!value || *value < 0) {
        *text = QStringLiteral("0");
        value = 0.0f;
    }
    const std::optional<float> maximum = boxValue(view_.maxDisplacement);
    // A comparison with a box that holds no number counts as failed: its correction applies.
    auto notBelowMaximum = [&](float v) { return !maximum || !(v < *maximum); };
    const double maxForThirds = maximum ? double(*maximum) : 0.0;
    switch (b) {
    case NewTestBox::InitialDisplacement:
        if (notBelowMaximum(*value)) *text = QStringLiteral("0"), value = 0.0f;
        if (*value >= 100) *text = QStringLiteral("0");
        break;
    case NewTestBox::FinalDisplacement:
        if (notBelowMaximum(*value)) {
            *text = twoThirds(maxForThirds);
            value = boxValue(*text);
        }
        if (value && *value >= 100) *text = QStringLiteral("0");
        break;
    case NewTestBox::MaxDisplacement: {
        if (*value >= 1000) *text = QStringLiteral("999"), value = 999.0f;
        const std::optional<float> initial = boxValue(view_.initialDisplacement);
        if (!initial || !(*initial < *value)) view_.initialDisplacement = QStringLiteral("0");
        const std::optional<float> final = boxValue(view_.finalDisplacement);
        if (!final || !(*final < *value)) view_.finalDisplacement = twoThirds(double(*value));
        break;
    }
    default:
        break;
    }
}

} // namespace vrt
