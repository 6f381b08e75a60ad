// The catalogue of the settings records, their defaults, the signature digits and the report
// titles.
#include "core/report/SettingsCatalogue.h"

#include "core/standards/StandardFacts.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr const char* none = nullptr;

struct CatalogueRow {
    SettingsEntry entry;
    const char* start; // the start-up repair
};

// Record, field, meaning, restore default, load default, start-up default.
const std::vector<CatalogueRow>& rows() {
    static const std::vector<CatalogueRow> table{
        {{0, Field::B, "section: data record table", "0", "0"}, none},
        {{1, Field::B, "section: summary table", "1", "1"}, none},
        {{2, Field::B, "curve page: Q-s (U-delta, H-Y0, H0-t-x0)", "1", "1"}, none},
        {{3, Field::B, "curve page: s-lgt (delta-lgt, Y0-lgt)", "1", "1"}, none},
        {{4, Field::B, "curve page: s-lgQ (delta-lgU, P-s, H0-dY0/dH0)", "1", "1"}, none},
        {{5, Field::B, "section: anchor-pile table (converted data)", "0", "0"}, none},
        {{6, Field::B, "section: load-settlement table", "0", "0"}, none},
        {{7, Field::B, "s-t curve in the s-lgt place", "0", "0"}, none},
        {{8, Field::B, "section: raw data table", "0", "0"}, none},
        {{9, Field::B, "reduced curves", "0", "0"}, none},
        {{10, Field::B, "no heading table on curve pages", "0", "0"}, none},
        {{11, Field::B, "uplift curve variants", "0", "0"}, none},
        {{12, Field::B, "page header centred", "0", "0"}, none},
        {{13, Field::B, "page footer centred", "0", "0"}, none},
        {{14, Field::B, "dialog shows its sample page", none, "1"}, none},
        {{16, Field::B, "section: equipment table", "0", "0"}, none},
        {{41, Field::B, "top margin increase (mm)", "0", "0"}, none},
        {{41, Field::C, "page header text", "", none}, none},
        {{42, Field::B, "bottom margin increase (mm)", "0", "0"}, none},
        {{42, Field::C, "page footer text", "", none}, none},
        {{43, Field::B, "left margin increase (mm)", "0", "0"}, none},
        {{43, Field::C, "print the page header", "0", "0"}, none},
        {{44, Field::B, "right margin increase (mm)", "0", "0"}, none},
        {{44, Field::C, "print the page footer", "0", "0"}, none},
        {{45, Field::C, "page-number format index", "2", "2"}, none},
        {{46, Field::C, "page-number position index", "0", "2"}, none},
        {{47, Field::C, "number of the first page", "1", "1"}, none},
        {{48, Field::C, "total pages of format 4", "1", "1"}, none},
        {{49, Field::C, "pages that carry numbers", "0", "2"}, none},
        {{50, Field::C, "signature lines, one digit per kind of page", "4", "001000"}, none},
        {{51, Field::A, "last project name", none, none}, none},
        {{52, Field::A, "last pile number", none, none}, none},
        {{53, Field::A, "last test date", none, none}, none},
        {{53, Field::C, "self-balanced pile-top displacement", none, none}, none},
        {{54, Field::A, "last pile diameter", none, none}, none},
        {{55, Field::A, "last pile length", none, none}, none},
        {{56, Field::A, "last serial number", none, none}, none},
        {{58, Field::B, "horizontal single-cycle curves", "0", "0"}, none},
        {{59, Field::B, "(only defaults)", "0", "0"}, none},
        {{60, Field::A, "manual readings drawn on the curves", none, none}, "1"},
        {{60, Field::B, "time-edit mode of the record table", none, none}, "0"},
        {{60, Field::C, "s-lgt curves with unloading", none, none}, "0"},
        {{61, Field::A, "background colours by odd and even levels", none, none}, "0"},
        {{61, Field::B, "first background colour", none, none}, "15987699"},
        {{61, Field::C, "second background colour", none, none}, "15987699"},
        {{62, Field::A, "colour manual readings", none, none}, "0"},
        {{62, Field::B, "colour of manual readings", none, none}, "15987699"},
        {{63, Field::A, "record table format two", "0", "0"}, "0"},
        {{64, Field::A, "summary shows loading duration", none, none}, "0"},
        {{65, Field::A, "durations from the clock times", none, none}, "0"},
        {{66, Field::A, "(only defaults)", none, none}, "0"},
        {{67, Field::A, "(only defaults)", none, none}, "0"},
        {{68, Field::B, "simple summary table", "0", "0"}, none},
        {{69, Field::B, "settlement increment per level", "0", "0"}, none},
        {{70, Field::A, "axis steps chosen automatically", "1", "1"}, "1"},
        {{71, Field::A, "Q-s abscissa by levels", "0", "0"}, "0"},
        {{72, Field::A, "s-lgt abscissa concise", "0", "0"}, "0"},
        {{73, Field::A, "batch: results summary page", "0", "0"}, "0"},
        {{74, Field::A, "batch: piles", "1", "1"}, "1"},
        {{75, Field::B, "batch: summary and curves together", none, none}, "0"},
        {{76, Field::B, "single-cycle H-dY0/dH curve", "0", "0"}, "0"},
        {{77, Field::B, "single-cycle lgH-lgY curve", "0", "0"}, "0"},
        {{78, Field::A, "summary and reduced curves on one page", "0", "0"}, "0"},
        {{78, Field::B, "new test: unloading data", none, none}, "0"},
        {{79, Field::A, "maximum displacement at the maximum load", none, none}, "1"},
        {{80, Field::A, "s-lgt: cumulative settlement after the load", none, none}, "0"},
        {{81, Field::A, "anchor P-s from the origin", none, none}, "1"},
        {{82, Field::A, "tester's signature picture", none, "0"}, "0"},
        {{83, Field::A, "checker's signature picture", none, "0"}, "0"},
        {{84, Field::A, "s-lgQ abscissa concise", none, none}, "0"},
        {{85, Field::A, "Q-s unloading dashed", none, none}, "0"},
        {{86, Field::A, "new test: displacements generated", none, none}, "1"},
        {{87, Field::A, "new test: maximum loading displacement", none, none}, "12"},
        {{88, Field::A, "new test: final displacement", none, none}, "6"},
        {{89, Field::A, "new test: initial displacement", none, none}, "0"},
        {{90, Field::A, "grid lines in the colour of 90 B", none, none}, "0"},
        {{90, Field::B, "grid-line colour", none, none}, "15987699"},
        {{91, Field::A, "Q-s marks past 40 mm by the load", none, none}, "0"},
        {{92, Field::A, "H0-dY0/dH0 without lines", none, none}, "0"},
        {{93, Field::A, "new test: whole-number loads", none, none}, "0"},
        {{94, Field::A, "durations include loading and unloading", none, none}, "0"},
        {{95, Field::A, "anchor summary less the initial displacement", none, none}, "0"},
        {{96, Field::A, "complex self-balanced heading", "0", none}, "0"},
        {{97, Field::A, "(only defaults)", none, none}, "0"},
    };
    return table;
}

} // namespace

const std::vector<SettingsEntry>& settingsCatalogue() {
    static const std::vector<SettingsEntry> entries = [] {
        std::vector<SettingsEntry> out;
        for (const CatalogueRow& r : rows()) out.push_back(r.entry);
        return out;
    }();
    return entries;
}

const SettingsEntry* catalogueEntry(int record, Field field) {
    for (const SettingsEntry& e : settingsCatalogue())
        if (e.record == record && e.field == field) return &e;
    return nullptr;
}

double settingNumber(const SettingsRecords& settings, int record, Field field) {
    if (settings.isNumber(record, field)) return settings.number(record, field);
    for (const CatalogueRow& r : rows()) {
        if (r.entry.record != record || r.entry.field != field) continue;
        for (const char* d : {r.entry.load, r.entry.restore, r.start})
            if (d && *d) return QString::fromLatin1(d).toDouble();
    }
    return 0;
}

void writePrintDefaults(SettingsRecords& settings) {
    for (const SettingsEntry& e : settingsCatalogue())
        if (e.restore) settings.setText(e.record, e.field, QString::fromLatin1(e.restore));
}

bool signatureLine(const SettingsRecords& settings, int i) {
    const QString digits = settings.text(50, Field::C);
    const QChar c = i >= 1 && i <= digits.size() ? digits[i - 1] : QLatin1Char(' ');
    return !(c >= u'0' && c <= u'9') || c == u'1';
}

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

QStringList reportTitleList(const SettingsRecords& settings) {
    QStringList list = builtInTitles();
    for (int n = 119; n <= LastTitleRecord; ++n) {
        const QString t = settings.text(n, Field::C).trimmed();
        if (t == TitleEndMark) break;
        if (!t.isEmpty() && !list.contains(t)) list << t;
    }
    return list;
}

void storeReportTitle(SettingsRecords& settings, const QString& title) {
    const QString t = title.trimmed();
    if (t.isEmpty()) return;
    const QStringList& fixed = builtInTitles();
    for (int k = 0; k < fixed.size(); ++k)
        settings.setText(FirstTitleRecord + k, Field::C, fixed[k]);
    if (fixed.contains(t)) return;
    const QString first = settings.text(FirstCustomTitleRecord, Field::C).trimmed();
    if (first == t) return;
    const int at = first.isEmpty() || first == TitleEndMark ? FirstCustomTitleRecord
                                                            : FirstCustomTitleRecord + 1;
    settings.setText(at, Field::C, t);
    settings.setText(at + 1, Field::C, TitleEndMark);
}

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

QString chooseReportTitle(const QString& current, const TitleFacts& f) {
    QString title = current.trimmed();
    const bool upliftTitle =
        inPrintList(f.standardCode, PrintList::UpliftTitle) || f.testTypeCode == TestType::Uplift;
    if (upliftTitle) title = u"单桩竖向抗拔静载试验"_qs;
    if (title.size() >= 2 && containsChineseIdeograph(title.left(1))) return title;
    const int code = f.standardCode;
    if (f.loadInKn)
        title =
            f.upliftBox || upliftTitle ? u"单桩竖向抗拔静载试验"_qs : u"单桩竖向抗压静载试验"_qs;
    else
        title = u"复合地基载荷试验"_qs;
    if (inPrintList(code, PrintList::PlateTitle)) title = u"平板载荷试验"_qs;
    if (inPrintList(code, PrintList::AnchorTitle) || f.testTypeCode == TestType::AnchorMultiCycle ||
        f.testTypeCode == TestType::AnchorSingleCycle)
        title = anchorTitle(code);
    if (inPrintList(code, PrintList::RockTitle)) title = u"岩基静载试验"_qs;
    if (inPrintList(code, PrintList::HorizontalMultiCycleTitle) ||
        f.testTypeCode == TestType::HorizontalMultiCycle)
        title = u"水平静载试验"_qs;
    if (inPrintList(code, PrintList::HorizontalSingleCycle) ||
        f.testTypeCode == TestType::HorizontalSingleCycle)
        title = u"单桩水平静载试验"_qs;
    return title;
}

} // namespace vrt
