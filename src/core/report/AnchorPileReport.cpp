// Rows and pages of the printed anchor-pile uplift table.
#include "core/report/AnchorPileReport.h"

#include "core/model/LoadText.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/CellText.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportTableWidths.h"
#include "core/report/SettingsCatalogue.h"
#include "core/tables/LevelTableCommon.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr int FirstGauge = 5, LastGauge = 12;
constexpr int Columns = 12;

// Gauge g (5# to 12#) is shown unless its in-use flag holds a number other than 1: an item that
// is no number, blank included, shows the gauge.
bool gaugeShown(const SessionParts& s, int gauge) {
    const auto flag = headerNumber(s.test.RecordTable, gaugeInUseItem(gauge - 1));
    return !flag || *flag == 1;
}

} // namespace

AnchorPileRows GetAnchorPileRows(const SessionParts& s) {
    if (!s.isOpen()) return {};
    const RowTable& table = s.test.RecordTable;
    const int n = table.findReadingEnd(std::clamp(s.test.ReadingCount, 0, RowTable::RowCount));
    const LoadTextFormat format = loadTextFormat(s);
    bool shown[LastGauge + 1] = {};
    for (int g = FirstGauge; g <= LastGauge; ++g) shown[g] = gaugeShown(s, g);
    const QString missing = leveltable::NoValue;

    AnchorPileRows rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const RecordRow& r = table[i];
        AnchorPileRow row;
        row[0] = loadText(r.Values[Value::Load], format);
        const bool levelStart = r.Time.is(LevelStartMark);
        row[1] = levelStart ? QString::fromLatin1(LevelStartMark) : shownTimeText(r.Time);
        for (int g = FirstGauge; g <= LastGauge; ++g) {
            const float reading = r.Values[Value::Gauge1 + g - 1];
            row[g - 3] = levelStart || !shown[g]
                             ? missing
                             : leveltable::displacementText(reading, s.test.StandardCode);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<double> anchorPileColumnWidths(const ReportDocument& doc) {
    return fittedColumnWidths(doc, {600, 750, 830, 830, 830, 830, 830, 830, 935, 935, 935, 750});
}

void PrintAnchorPileTable(ReportDocument& doc, const SessionParts& s, int first, int count,
                          const AnchorPileRows& rows, bool composingExport,
                          const QString& signatures) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const bool formatOne = settingNumber(settings, Setting::OilPressureFormat) == 0;
    const int total = static_cast<int>(rows.size());
    first = std::clamp(first, 0, total);
    count = std::clamp(count, 0, total - first);
    const QString unit = s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");

    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(QStringLiteral("锚 桩 上 拔 数 据 记 录 表"));
    doc.paragraph(QString());
    doc.setFontSize(10.5);
    doc.setBold(false);
    doc.setAlignment(ReportAlign::Left);
    // The table of a pile test's anchor piles: its number is the test pile's or the test
    // point's, whatever the standard.
    doc.paragraph(tableHeadingText(s, composingExport,
                                   s.test.LoadInKn ? QStringLiteral("试桩编号: ")
                                                   : QStringLiteral("  试点编号: ")));

    // Columns narrowed by wide margins take their texts in one smaller size, the largest at
    // which every value keeps its line in its column (down to the tables' smallest size).
    const std::vector<double> widths = anchorPileColumnWidths(doc);
    double font = uniformCellPoints({QString::number(first + count)}, widths[0], 10.5);
    for (int c = 1; c + 1 < Columns; ++c) { // the row's texts, in columns 2 to 11
        QStringList texts;
        for (int k = 0; k < count; ++k)
            texts << rows[static_cast<std::size_t>(first + k)][static_cast<std::size_t>(c - 1)];
        font = std::min(font, uniformCellPoints(texts, widths[std::size_t(c)], 10.5));
    }

    doc.setTableBorder(7);
    doc.setAlignment(ReportAlign::Centre);
    doc.setFontSize(font);
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(Columns));
    doc.tableSet(TableSetting::Rows, QString::number(count + 2));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("2"));
    for (int c = 0; c < Columns; ++c)
        doc.tableSet(TableSetting::ColWidth, 0, c + 1, QString::number(widths[c]));
    const double natural = formatOne ? 400 : 342;
    const double blockTop = signatureBlockTop(doc, settings, SignedTable::AnchorPile,
                                              formatOne ? RecordFormat::One : RecordFormat::Two);
    // The export's rows keep their heights: its last rows go on with the signature labels
    // rather than leave them alone on the next page.
    if (composingExport) doc.keepTableEndAbove(blockTop);
    const PageRowHeights heights =
        composingExport ? PageRowHeights{natural, natural}
                        : pageRowHeights(doc, blockTop, 2, count, {natural, natural}, font);
    doc.tableSet(TableSetting::RowHeight, QString::number(heights.body));
    doc.tableSet(TableSetting::Align, QString::number(ReportAlign::Centre));
    for (int c : {1, 2, 3, 12}) doc.tableSet(TableSetting::RowSpan, 1, c, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColSpan, 1, 4, QStringLiteral("8"));
    // The narrow load and time columns take their headings on two lines; every heading keeps its
    // words, made smaller where lower rows leave it less room.
    const auto heading = [&](int row, int col, const QString& text) {
        doc.tableSet(TableSetting::CellText, row, col, text);
        doc.tableSet(TableSetting::FitText, row, col, QStringLiteral("2"));
    };
    heading(1, 1, QStringLiteral("序号"));
    heading(1, 2, QStringLiteral("荷载\n(") + unit + QLatin1Char(')'));
    heading(1, 3, QStringLiteral("读数\n时间"));
    heading(1, 4, QStringLiteral("上  拔  量 (mm)"));
    for (int g = FirstGauge; g <= LastGauge; ++g)
        heading(2, g - 1, QStringLiteral("位移%1").arg(g));
    heading(1, 12, QStringLiteral("备注"));
    for (int k = 0; k < count; ++k) {
        const AnchorPileRow& row = rows[static_cast<std::size_t>(first + k)];
        doc.tableSet(TableSetting::CellText, k + 3, 1, QString::number(first + k + 1));
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            doc.tableSet(TableSetting::CellText, k + 3, c + 2, row[c]);
    }
    doc.endTable();
    doc.setFontSize(10.5);

    PrintSignatureBlock(doc, settings, SignedTable::AnchorPile,
                        formatOne ? RecordFormat::One : RecordFormat::Two, signatures);
}

void composeAnchorPileSection(ReportDocument& doc, const SessionParts& s,
                              PageNumbering& numbering) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const AnchorPileRows rows = GetAnchorPileRows(s);
    composeTablePages(
        doc, settings, static_cast<int>(rows.size()),
        [&](ReportDocument& d, int first, int count) {
            PrintAnchorPileTable(d, s, first, count, rows, false);
        },
        numbering);
}

} // namespace vrt
