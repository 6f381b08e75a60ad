// The catalogue of the settings records, their defaults, the signature digits and the report
// titles.
#include "core/report/SettingsCatalogue.h"

#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// Keeps one table of settings rows, each with a meaning and up to three default texts, and answers
// from it what a field falls back to. The rows are turned once into record-and-field entries,
// which the lookup, the restore and the repair walk; the numeric reading goes back to the rows,
// because the start-up default stays in them alone. The remaining functions read the signature
// digits and handle the report titles: the built-in list, the engineer's own titles stored behind
// it up to an end mark, and a title derived from the test's standard and category.
constexpr const char* none = nullptr;

// The rows are filled by position and the last three members share one type, so swapping two of
// them compiles and silently moves each default to another source. A null text means that the
// source leaves the field alone; "" is a real blank value.
struct CatalogueRow {
    Setting setting;
    const char* meaning;
    const char* restore;
    const char* load;
    const char* start; // the start-up repair
};

// Setting, meaning, restore default, load default, start-up default, in record order.
const std::vector<CatalogueRow>& rows() {
    // Defaults stay texts, as the fields themselves do: "001000" is read digit by digit and would
    // lose its leading zeros as a number.
    static const std::vector<CatalogueRow> table{
        {Setting::PrintRecordTable, "section: data record table", "0", "0", none},
        {Setting::PrintSummaryTable, "section: summary table", "1", "1", none},
        {Setting::PrintQsCurve, "curve page: Q-s (U-delta, H-Y0, H0-t-x0)", "1", "1", none},
        {Setting::PrintSlgtCurve, "curve page: s-lgt (delta-lgt, Y0-lgt)", "1", "1", none},
        {Setting::PrintSlgqCurve, "curve page: s-lgQ (delta-lgU, P-s, H0-dY0/dH0)", "1", "1", none},
        {Setting::PrintAnchorPileTable, "section: anchor-pile table (converted data)", "0", "0",
         none},
        {Setting::PrintLoadSettlementTable, "section: load-settlement table", "0", "0", none},
        {Setting::PrintStCurveForSlgt, "s-t curve in the s-lgt place", "0", "0", none},
        {Setting::PrintRawDataTable, "section: raw data table", "0", "0", none},
        {Setting::PrintReducedCurves, "reduced curves", "0", "0", none},
        {Setting::NoHeadingTableOnCurvePages, "no heading table on curve pages", "0", "0", none},
        {Setting::PrintUpliftCurves, "uplift curve variants", "0", "0", none},
        {Setting::PageHeaderCentred, "page header centred", "0", "0", none},
        {Setting::PageFooterCentred, "page footer centred", "0", "0", none},
        {Setting::ShowSamplePage, "dialog shows its sample page", none, "1", none},
        {Setting::PrintEquipmentTable, "section: equipment table", "0", "0", none},
        {Setting::TopMargin, "top margin increase (mm)", "0", "0", none},
        {Setting::PageHeaderText, "page header text", "", none, none},
        {Setting::BottomMargin, "bottom margin increase (mm)", "0", "0", none},
        {Setting::PageFooterText, "page footer text", "", none, none},
        {Setting::LeftMargin, "left margin increase (mm)", "0", "0", none},
        {Setting::PrintPageHeader, "print the page header", "0", "0", none},
        {Setting::RightMargin, "right margin increase (mm)", "0", "0", none},
        {Setting::PrintPageFooter, "print the page footer", "0", "0", none},
        {Setting::PageNumberFormat, "page-number format index", "2", "2", none},
        {Setting::PageNumberPosition, "page-number position index", "0", "2", none},
        {Setting::FirstPageNumber, "number of the first page", "1", "1", none},
        {Setting::TotalPages, "total pages of format 4", "1", "1", none},
        {Setting::NumberedPages, "pages that carry numbers", "0", "2", none},
        {Setting::SignatureLines, "signature lines, one digit per kind of page", "4", "001000",
         none},
        {Setting::LastProjectName, "last project name", none, none, none},
        {Setting::LastPileNumber, "last pile number", none, none, none},
        {Setting::LastTestDate, "last test date", none, none, none},
        {Setting::SelfBalancedTableVariant, "self-balanced pile-top displacement", none, none,
         none},
        {Setting::LastPileDiameter, "last pile diameter", none, none, none},
        {Setting::LastPileLength, "last pile length", none, none, none},
        {Setting::LastSerialNumber, "last serial number", none, none, none},
        {Setting::PrintHorizontalSingleCycleCurves, "horizontal single-cycle curves", "0", "0",
         none},
        {Setting::SparePrintFlag, "(only defaults)", "0", "0", none},
        {Setting::DrawManualReadings, "manual readings drawn on the curves", none, none, "1"},
        {Setting::TimeEditMode, "time-edit mode of the record table", none, none, "0"},
        {Setting::SlgtDrawsUnloading, "s-lgt curves with unloading", none, none, "0"},
        {Setting::ColourByOddEvenLevels, "background colours by odd and even levels", none, none,
         "0"},
        {Setting::FirstBackgroundColour, "first background colour", none, none, "15987699"},
        {Setting::SecondBackgroundColour, "second background colour", none, none, "15987699"},
        {Setting::ColourManualReadings, "colour manual readings", none, none, "0"},
        {Setting::ManualReadingColour, "colour of manual readings", none, none, "15987699"},
        {Setting::OilPressureFormat, "record table format two", "0", "0", "0"},
        {Setting::SummaryShowsLoadingTime, "summary shows loading duration", none, none, "0"},
        {Setting::ClockWalk, "durations from the clock times", none, none, "0"},
        {Setting::SpareOption1, "(only defaults)", none, none, "0"},
        {Setting::SpareOption2, "(only defaults)", none, none, "0"},
        {Setting::SimpleSummaryTable, "simple summary table", "0", "0", none},
        {Setting::SettlementIncrementPerLevel, "settlement increment per level", "0", "0", none},
        {Setting::AutomaticAxes, "axis steps chosen automatically", "1", "1", "1"},
        {Setting::QsAxisByLevels, "Q-s abscissa by levels", "0", "0", "0"},
        {Setting::SlgtAxisConcise, "s-lgt abscissa concise", "0", "0", "0"},
        {Setting::BatchResultsSummary, "batch: results summary page", "0", "0", "0"},
        {Setting::BatchPiles, "batch: piles", "1", "1", "1"},
        {Setting::BatchSummaryWithCurves, "batch: summary and curves together", none, none, "0"},
        {Setting::PrintSingleCycleGradientCurve, "single-cycle H-dY0/dH curve", "0", "0", "0"},
        {Setting::PrintSingleCycleLogCurve, "single-cycle lgH-lgY curve", "0", "0", "0"},
        {Setting::SummaryWithReducedCurves, "summary and reduced curves on one page", "0", "0",
         "0"},
        {Setting::NewTestUnloading, "new test: unloading data", none, none, "0"},
        {Setting::MaxDisplacementAtMaxLoad, "maximum displacement at the maximum load", none, none,
         "1"},
        {Setting::SlgtCumulativeSettlement, "s-lgt: cumulative settlement after the load", none,
         none, "0"},
        {Setting::AnchorCurveFromOrigin, "anchor P-s from the origin", none, none, "1"},
        {Setting::TesterSignature, "tester's signature picture", none, "0", "0"},
        {Setting::CheckerSignature, "checker's signature picture", none, "0", "0"},
        {Setting::SlgqAxisConcise, "s-lgQ abscissa concise", none, none, "0"},
        {Setting::DashedUnloading, "Q-s unloading dashed", none, none, "0"},
        {Setting::NewTestGeneratesDisplacements, "new test: displacements generated", none, none,
         "1"},
        {Setting::NewTestMaxLoadingDisplacement, "new test: maximum loading displacement", none,
         none, "12"},
        {Setting::NewTestFinalDisplacement, "new test: final displacement", none, none, "6"},
        {Setting::NewTestInitialDisplacement, "new test: initial displacement", none, none, "0"},
        {Setting::ColourGridLines, "grid lines in the colour of 90 B", none, none, "0"},
        {Setting::GridLineColour, "grid-line colour", none, none, "15987699"},
        {Setting::MarksByActualLoad, "Q-s marks past 40 mm by the load", none, none, "0"},
        {Setting::GradientWithoutLines, "H0-dY0/dH0 without lines", none, none, "0"},
        {Setting::NewTestWholeLoads, "new test: whole-number loads", none, none, "0"},
        {Setting::DurationsIncludeLoadChange, "durations include loading and unloading", none, none,
         "0"},
        {Setting::AnchorLessInitialDisplacement, "anchor summary less the initial displacement",
         none, none, "0"},
        {Setting::ComplexSelfBalancedHeading, "complex self-balanced heading", "0", none, "0"},
        {Setting::SpareOption3, "(only defaults)", none, none, "0"},
    };
    return table;
}

} // namespace

// Built on the first call and unchanged afterwards, so pointers to its entries, as catalogueEntry
// returns them, stay valid for the rest of the run.
const std::vector<SettingsEntry>& settingsCatalogue() {
    static const std::vector<SettingsEntry> entries = [] {
        std::vector<SettingsEntry> out;
        for (const CatalogueRow& r : rows()) {
            // The start-up default is not carried over into the entry; settingNumber therefore
            // searches the rows and not this list.
            const SettingPlace place = placeOf(r.setting);
            out.push_back({place.record, place.field, r.meaning, r.restore, r.load});
        }
        return out;
    }();
    return entries;
}

// A linear search by record and field together, since one record holds several fields. The result
// is null for a field without a row, so callers test it before use.
const SettingsEntry* catalogueEntry(int record, Field field) {
    for (const SettingsEntry& e : settingsCatalogue())
        if (e.record == record && e.field == field) return &e;
    return nullptr;
}

// A number in the field itself wins, whatever its range; defaults are looked up only when there is
// none. PageNumberPosition without a number gives 2, its load default, although restoring would
// write 0.
double settingNumber(const SettingsRecords& settings, int record, Field field) {
    if (settings.isNumber(record, field)) return settings.number(record, field);
    for (const CatalogueRow& r : rows()) {
        if (placeOf(r.setting) != SettingPlace{record, field}) continue;
        // The first text that is neither null nor blank decides. DrawManualReadings has only a
        // start-up text and gives 1; PageHeaderText has only a blank one, so the loop runs out
        // without a value.
        for (const char* d : {r.load, r.restore, r.start})
            if (d && *d) return QString::fromLatin1(d).toDouble();
    }
    return 0;
}

// Overwrites valid values as well, unlike the repair below. The test is on the pointer and not on
// the text, so a blank default is written too and empties the page header and footer texts.
void writePrintDefaults(SettingsRecords& settings) {
    for (const SettingsEntry& e : settingsCatalogue())
        if (e.restore) settings.setText(e.record, e.field, QString::fromLatin1(e.restore));
}

// Works in two passes, and their order matters: the first puts a number wherever a load default
// exists, so that the second can compare numbers with their ranges. Values that are numbers and in
// range are left as they are.
void repairReportSettings(SettingsRecords& settings) {
    // Uses the load text without a test, so both callers check the pointer first.
    const auto repair = [&settings](const SettingsEntry& e) {
        settings.setText(e.record, e.field, QString::fromLatin1(e.load));
    };
    // A blank load default is passed over, because writing it would still leave the field without
    // a number.
    for (const SettingsEntry& e : settingsCatalogue())
        if (e.load && *e.load && !settings.isNumber(e.record, e.field)) repair(e);
    // The list codes name an entry. The first number and the total are the 16-bit counts the
    // page numbers are made of: a Word document starts its count only from a whole number of
    // at least 0 (LibreOffice counted from 1 below it), and the printed "共 0 页" and "第 1e+20 页"
    // came of a number past them.
    const struct {
        // Both bounds are inclusive. The load default of each setting listed here must lie within
        // its own range, or the repair would write a value that fails again; they are 2, 2, 2, 1
        // and 1.
        Setting setting;
        double lowest, highest;
    } wholes[] = {{Setting::PageNumberFormat, 0, 4},
                  {Setting::PageNumberPosition, 0, 5},
                  {Setting::NumberedPages, 0, 4},
                  {Setting::FirstPageNumber, 0, 32767},
                  {Setting::TotalPages, -32768, 32767}};
    for (const auto& whole : wholes) {
        const double value = settings.number(whole.setting);
        // The floor comparison rejects fractions inside the range: a format of 2.5 is replaced by
        // 2. A first page number of 32768 is whole but too large and becomes 1, while 32767 stays.
        if (value >= whole.lowest && value <= whole.highest && value == std::floor(value)) continue;
        if (const SettingsEntry* e = catalogueEntry(whole.setting); e && e->load) repair(*e);
    }
}

bool signatureLine(const SettingsRecords& settings, int i) {
    const QString digits = settings.text(Setting::SignatureLines);
    // Counts from 1. The range is checked before the text is indexed, so an index of 0 or one past
    // the end reads as a blank.
    const QChar c = i >= 1 && i <= digits.size() ? digits[i - 1] : QLatin1Char(' ');
    return !(c >= u'0' && c <= u'9') || c == u'1';
}

// The order is part of the stored format: storeReportTitle writes entry k to slot k. The 21 titles
// fill slots 0 to 20, right before FirstCustomTitle, so a title added here needs that constant
// moved as well.
const QStringList& builtInTitles() {
    static const QStringList titles{
        u"单桩静载试验"_qs,
        u"单桩竖向静载试验"_qs,
        u"单桩水平静载试验"_qs,
        u"单桩竖向抗压静载试验"_qs,
        u"单桩竖向抗拔静载试验"_qs,
        u"复合地基载荷试验"_qs,
        u"单桩复合地基静载试验"_qs,
        u"多桩复合地基静载试验"_qs,
        u"平板载荷试验"_qs,
        u"压板静载试验"_qs,
        u"水平静载试验"_qs,
        u"基岩静载试验"_qs,
        u"锚杆基本试验"_qs,
        u"锚杆验收试验"_qs,
        u"锚杆蠕变试验"_qs,
        u"岩石锚杆"_qs,
        u"抗拔锚杆"_qs,
        u"抗浮锚杆"_qs,
        u"土层锚杆"_qs,
        u"锚杆试验"_qs,
        u"自平衡试验"_qs,
    };
    return titles;
}

// Starts from a copy of the built-in titles, so these are offered even when nothing is stored.
QStringList reportTitleList(const SettingsRecords& settings) {
    QStringList list = builtInTitles();
    // The first two slots read, 19 and 20, belong to built-in titles; the repeat check drops them
    // when they hold what storeReportTitle writes.
    for (int k = FirstListedTitle; k < ReportTitleCount; ++k) {
        const QString t = settings.text(reportTitleSetting(k)).trimmed();
        // Stops before adding, so the mark itself is not offered and whatever is stored behind it
        // stays hidden.
        if (t == TitleEndMark) break;
        if (!t.isEmpty() && !list.contains(t)) list << t;
    }
    return list;
}

// A blank title changes nothing. Any other title first rewrites the built-in slots, even when it
// is a built-in one itself.
void storeReportTitle(SettingsRecords& settings, const QString& title) {
    const QString t = title.trimmed();
    if (t.isEmpty()) return;
    const QStringList& fixed = builtInTitles();
    for (int k = 0; k < fixed.size(); ++k) settings.setText(reportTitleSetting(k), fixed[k]);
    // A built-in title needs no slot of its own; the custom titles and their end mark stay as they
    // were.
    if (fixed.contains(t)) return;
    const QString first = settings.text(reportTitleSetting(FirstCustomTitle)).trimmed();
    if (first == t) return;
    // Custom titles use two slots. Starting with none, A goes to slot 21 with the mark in 22; B
    // then takes 22 with the mark in 23; a third title C replaces B in 22, and A stays.
    const int at =
        first.isEmpty() || first == TitleEndMark ? FirstCustomTitle : FirstCustomTitle + 1;
    settings.setText(reportTitleSetting(at), t);
    // Moves the end of the list to right behind the title just stored, which would otherwise have
    // overwritten the mark without a new one following.
    settings.setText(reportTitleSetting(at + 1), TitleEndMark);
}

// Looks at single UTF-16 units, so an ideograph written as a surrogate pair does not count. An
// empty text gives false.
bool containsChineseIdeograph(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x4E00 && u <= 0x9FA5;
    });
}

QString anchorTitle(int code) {
    struct Row {
        PrintList list;
        const char16_t* title;
    };
    // The first matching row wins, so the order decides for a code that stands in more than one
    // list. A code in none of them gets the general anchor title.
    static const Row table[] = {
        {PrintList::BasicAnchorTitle, u"锚杆基本试验"},
        {PrintList::RockAnchorTitle, u"岩石锚杆"},
        {PrintList::AcceptanceAnchorTitle, u"锚杆验收试验"},
        {PrintList::UpliftAnchorTitle, u"抗拔锚杆"},
        {PrintList::FloatAnchorTitle, u"抗浮锚杆"},
        {PrintList::SoilAnchorTitle, u"土层锚杆"},
        {PrintList::HoldingLoadTitle, u"持有荷载试验"},
    };
    for (const Row& r : table)
        if (inPrintList(code, r.list)) return QString::fromUtf16(r.title);
    return u"锚杆试验"_qs;
}

// An uplift test comes first, then a usable current title, and only then a title built from the
// facts.
QString chooseReportTitle(const QString& current, const TitleFacts& f) {
    QString title = current.trimmed();
    const bool upliftTitle =
        inPrintList(f.standardCode, PrintList::UpliftTitle) || isUpliftCategory(f.testTypeCode);
    // Replaces even a title the user typed. The new text starts with an ideograph, so the next
    // line returns it.
    if (upliftTitle) title = u"单桩竖向抗拔静载试验"_qs;
    // Only the first character is tested for Chinese: "单桩A" is kept, while "A单桩" or a lone "桩" is
    // replaced by an automatic title.
    if (title.size() >= 2 && containsChineseIdeograph(title.left(1))) return title;
    const int code = f.standardCode;
    // The load unit gives the starting title. Each check from here on overwrites the one before,
    // so the last match wins and reordering them changes the titles.
    if (f.loadInKn)
        title =
            f.upliftBox || upliftTitle ? u"单桩竖向抗拔静载试验"_qs : u"单桩竖向抗压静载试验"_qs;
    else
        title = u"复合地基载荷试验"_qs;
    if (inPrintList(code, PrintList::PlateTitle)) title = u"平板载荷试验"_qs;
    if (inPrintList(code, PrintList::AnchorTitle) || isAnchorCategory(f.testTypeCode))
        title = anchorTitle(code);
    if (inPrintList(code, PrintList::RockTitle)) title = u"岩基静载试验"_qs;
    // A single-cycle category takes the single-cycle title below.
    if (inPrintList(code, PrintList::HorizontalMultiCycleTitle) ||
        isHorizontalCategory(f.testTypeCode))
        title = u"水平静载试验"_qs;
    // Stands last, so the single-cycle title holds whatever matched earlier.
    if (inPrintList(code, PrintList::HorizontalSingleCycle) ||
        isHorizontalSingleCycleCategory(f.testTypeCode))
        title = u"单桩水平静载试验"_qs;
    return title;
}

} // namespace vrt
