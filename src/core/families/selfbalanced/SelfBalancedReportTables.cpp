// The converted data of a self-balanced test's report, from the conversion the tables and curves
// share.
#include "core/families/selfbalanced/SelfBalancedReportTables.h"
#include "core/families/selfbalanced/SelfBalancedPrintedHeading.h"

#include "core/base/VbNumber.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/ReportDocument.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/TableBlocks.h"

#include <array>

namespace vrt {

namespace sbreporttables {
namespace {

constexpr double ConvertedRowHeight = 450;
constexpr std::array<double, 3> ConvertedWidths = {1200, 3500, 3500};

struct NamedParameter {
    ConversionParameter parameter;
    const char16_t* name;
};
// The parameters the equivalent load and displacement are made of; the uplift factor has a
// default of its own (see conversionParameters).
constexpr std::array<NamedParameter, 5> NeededParameters = {{
    {ConversionParameter::Length, u"L(m)"},
    {ConversionParameter::Modulus, u"Ep(kPa)"},
    {ConversionParameter::Area, u"Ap(m²)"},
    {ConversionParameter::Weight, u"W(kN)"},
    {ConversionParameter::Correction, u"γ"},
}};

QString optionalText(const std::optional<float>& v, QStringView pattern) {
    return v ? formatNumber(*v, pattern) : QString();
}

} // namespace
} // namespace sbreporttables

// A blank, non-numeric or non-positive parameter would print a curve of another test's values
// or of zeros that reads as a result; the pages say which one is wanting instead.
QString selfBalancedConversionNote(const StoredTest& test) {
    using namespace sbreporttables;
    for (const NamedParameter& p : NeededParameters) {
        const std::optional<double> v =
            headerNumber(test.RecordTable, conversionParameterRow(p.parameter), Field::A);
        if (!v || !(*v > 0))
            return QStringLiteral("转换参数 %1 未填写或不大于 0，转换数据未打印")
                .arg(QString::fromUtf16(p.name));
    }
    return QString();
}

SelfBalancedConvertedRows selfBalancedConvertedRows(const SessionParts& s) {
    using namespace sbreporttables;
    SelfBalancedConvertedRows result;
    if (!s.isOpen()) return result;
    result.refusal = selfBalancedConversionNote(s.test);
    if (!result.refusal.isEmpty()) return result;
    const SelfBalancedConversion conversion = printedSelfBalancedConversion(s.test, s.derived);
    for (std::size_t i = 0; i < conversion.levels.size(); ++i) {
        const ConvertedLevel& level = conversion.levels[i];
        result.rows.push_back({QString::number(i + 1), optionalText(level.load, u"##0"),
                               optionalText(level.displacement, u"##0.00")});
    }
    return result;
}

void printSelfBalancedConvertedData(ReportDocument& doc, const SessionParts& s) {
    using namespace sbreporttables;
    const SelfBalancedConvertedRows converted = selfBalancedConvertedRows(s);
    printSelfBalancedTitle(doc, s, QStringLiteral("转换数据"));
    if (!converted.refusal.isEmpty()) {
        doc.paragraph(converted.refusal);
    } else {
        const auto num = [](double v) { return QString::number(v); };
        doc.setTableBorder(7);
        doc.startTable();
        doc.tableSet(TableSetting::Cols, num(3));
        doc.tableSet(TableSetting::Rows, num(double(converted.rows.size()) + 1));
        doc.tableSet(TableSetting::HeadingRows, num(1));
        doc.tableSet(TableSetting::RowHeight, num(ConvertedRowHeight));
        for (int c = 0; c < 3; ++c)
            doc.tableSet(TableSetting::ColWidth, 0, c + 1, num(ConvertedWidths[std::size_t(c)]));
        doc.tableSet(TableSetting::Align, num(ReportAlign::Centre));
        const QStringList headings = {QStringLiteral("荷载编号"), QStringLiteral("荷载值(kN)"),
                                      QStringLiteral("位移(mm)")};
        for (int c = 0; c < 3; ++c) doc.tableSet(TableSetting::CellText, 1, c + 1, headings[c]);
        for (std::size_t r = 0; r < converted.rows.size(); ++r)
            for (int c = 0; c < 3; ++c)
                doc.tableSet(TableSetting::CellText, int(r) + 2, c + 1, converted.rows[r][c]);
        doc.endTable();
    }
    // The foot the other table pages have: the labels move up with the bottom margin, over the
    // running footer and the number, and a table that reaches their row gives them a page.
    PrintSignatureBlock(doc, s.options.SettingsTable, SignedTable::SelfBalancedConverted,
                        RecordFormat::One);
}

} // namespace vrt
