// The printed results summary of a batch export.
#include "core/report/BatchResultsPage.h"

#include "core/base/VbNumber.h"
#include "core/model/BatchResultRow.h"
#include "core/model/SessionParts.h"
#include "core/platform/CellText.h"
#include "core/report/ReportTableWidths.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

QString plain(const std::optional<double>& v) {
    // The results come from single-precision values: their text has at most 7 digits.
    return v ? singleText(static_cast<float>(*v)) : QString();
}

// Each file shows its displacements in its own standard's decimals; a row filled without its
// standard takes that of the test read last.
QString displacement(const std::optional<double>& v, const BatchResultRow& row,
                     const SessionParts& s) {
    if (!v) return QString();
    const bool rock = isRockStandard(row.StandardCode.value_or(s.test.StandardCode));
    return formatNumber(*v, rock ? QStringView(u"##0.000") : QStringView(u"##0.00"));
}

// The unit of a row's loads: its file's, else the layout's (kN for piles, kPa for foundations).
QString loadUnit(const BatchResultRow& row, bool pile) {
    return row.LoadInKn.value_or(pile) ? QStringLiteral("kN") : QStringLiteral("kPa");
}

// The unit the load headings name: the one all rows share. Rows in kN and in kPa side by side
// give none, and each load then carries its own.
std::optional<QString> headingUnit(const std::vector<BatchResultRow>& rows, int files, bool pile) {
    std::optional<QString> unit;
    for (int k = 0; k < files; ++k) {
        const QString own = loadUnit(rows[static_cast<std::size_t>(k)], pile);
        if (unit && *unit != own) return std::nullopt;
        unit = own;
    }
    return unit ? unit : loadUnit(BatchResultRow{}, pile);
}

QString headed(const QString& heading, const std::optional<QString>& unit) {
    return unit ? heading + u'(' + *unit + u')' : heading;
}

// The file column: as wide as the longest name needs at the table's size, in a word processor's
// substitute font too; at least 1100 twips, at most 2200, before the table is fitted.
double fileColumnWidth(const std::vector<BatchResultRow>& rows, int files) {
    double widest = 0;
    for (int k = 0; k < files; ++k)
        widest =
            std::max(widest, fileNameLineNeed(rows[static_cast<std::size_t>(k)].FileName, 10.5));
    return std::clamp(widest, 1100.0, 2200.0);
}

void setCell(ReportDocument& doc, int row, int col, const QString& text) {
    doc.tableSet(TableSetting::CellText, row, col, text);
}

// A heading keeps its words: made smaller, broken only between them, its column no narrower.
void setHeading(ReportDocument& doc, int row, int col, const QString& text) {
    setCell(doc, row, col, text);
    doc.tableSet(TableSetting::FitText, row, col, QStringLiteral("2"));
}

void centreRow(ReportDocument& doc, int row, int cols) {
    for (int c = 1; c <= cols; ++c)
        doc.tableSet(TableSetting::Align, row, c, QString::number(ReportAlign::Centre));
}

struct RowText {
    const SessionParts& s;
    bool pile;
    bool unitInCells; // the headings name no unit
    QString load(const std::optional<double>& v, const BatchResultRow& r) const {
        if (!v || !unitInCells) return plain(v);
        return plain(v) + u' ' + loadUnit(r, pile);
    }
};

QStringList pileCells(const BatchResultRow& r, int k, const RowText& text) {
    return {QString::number(k),
            r.FileName,
            r.TestNumber,
            r.TestDate,
            r.Size,
            text.load(r.MaxLoad, r),
            displacement(r.MaxDisplacement, r, text.s),
            plain(r.TotalDuration),
            displacement(r.ResidualDisplacement, r, text.s),
            r.ReboundRatio ? formatNumber(*r.ReboundRatio, u"##0.0") + u'%' : QString(),
            text.load(r.BearingCapacity, r),
            text.load(r.ReactionWeight, r),
            r.MethodName};
}

QStringList plateCells(const BatchResultRow& r, int k, const RowText& text) {
    return {QString::number(k),
            r.FileName,
            r.TestNumber,
            r.TestDate,
            r.Size,
            text.load(r.MaxLoad, r),
            displacement(r.MaxDisplacement, r, text.s),
            text.load(r.CharacteristicValue, r),
            displacement(r.HalfLoadSettlement, r, text.s),
            text.load(r.PointCharacteristicValue, r),
            plain(r.TotalDuration),
            plain(r.ResidualDisplacement).trimmed()};
}

} // namespace

void PrintResultSummary(ReportDocument& doc, const SessionParts& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    // The rows were filled by the same test of 74 A, so headings and values agree.
    const bool pile = settings.flag(Setting::BatchPiles);
    const std::vector<BatchResultRow>& rows = s.batch.BatchResults;
    const int files = std::clamp(s.batch.BatchMode, 0, static_cast<int>(rows.size()));
    const int cols = pile ? 13 : 12;
    const int headRows = pile ? 1 : 2;
    const std::optional<QString> unit = headingUnit(rows, files, pile);

    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(QStringLiteral("试验结果汇总表"));
    doc.setAlignment(ReportAlign::Centre);
    doc.setFontSize(10.5);
    doc.paragraph(QString());
    doc.setTableBorder(7);
    doc.setAlignment(ReportAlign::Centre);
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(files + headRows));
    doc.tableSet(TableSetting::HeadingRows, QString::number(headRows));
    // The file's column takes its room from the others: the table stays as wide as before
    // where the names fit 1100 twips.
    // Margin increases that hold no number count as none. A table wider than the text between
    // the margins (11700 twips at the base margins) is narrowed in proportion to fit.
    const double width = pile ? 900 - 4 * settings.number(Setting::LeftMargin) -
                                    4 * settings.number(Setting::RightMargin)
                              : 990;
    std::vector<double> widths(static_cast<std::size_t>(cols), width);
    widths[0] = 700;
    widths[1] = fileColumnWidth(rows, files);
    widths = fittedColumnWidths(doc, std::move(widths));
    for (int c = 0; c < cols; ++c)
        doc.tableSet(TableSetting::ColWidth, 0, c + 1,
                     QString::number(widths[static_cast<std::size_t>(c)]));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("900"));
    if (pile) doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("1600"));

    if (pile) {
        const QString heads[] = {QStringLiteral("序号"),
                                 QStringLiteral("文件名"),
                                 QStringLiteral("桩号"),
                                 QStringLiteral("试验日期"),
                                 QStringLiteral("桩径(mm)"),
                                 headed(QStringLiteral("最大试验荷载"), unit),
                                 QStringLiteral("最大位移量\ns(mm)"),
                                 QStringLiteral("历时"),
                                 QStringLiteral("卸载后残余位移量\ns(mm)"),
                                 QStringLiteral("卸载后回弹率(%)"),
                                 headed(QStringLiteral("单桩竖向抗压承载力检测值"), unit),
                                 headed(QStringLiteral("反力装置堆载重量"), unit),
                                 QStringLiteral("备注")};
        for (int c = 0; c < cols; ++c) setHeading(doc, 1, c + 1, heads[c]);
    } else {
        const QString first[] = {QStringLiteral("序号"),
                                 QStringLiteral("文件名"),
                                 QStringLiteral("试验编号"),
                                 QStringLiteral("试验日期"),
                                 QStringLiteral("压板面积A(") + QChar(0x33A1) + u')',
                                 QStringLiteral("最大试验荷载及对应的位移量"),
                                 QString(),
                                 QStringLiteral("承载力特征值及对应的位移量"),
                                 QString(),
                                 headed(QStringLiteral("单点地基承载力特征值"), unit),
                                 QStringLiteral("试验历时"),
                                 QStringLiteral("残余位移量")};
        for (int c = 0; c < cols; ++c)
            if (!first[c].isEmpty()) setHeading(doc, 1, c + 1, first[c]);
        for (int c : {6, 8}) doc.tableSet(TableSetting::ColSpan, 1, c, QStringLiteral("2"));
        for (int c : {1, 2, 3, 4, 5, 10, 11, 12})
            doc.tableSet(TableSetting::RowSpan, 1, c, QStringLiteral("2"));
        setHeading(doc, 2, 6, headed(QStringLiteral("最大试验荷载"), unit));
        setHeading(doc, 2, 7, QStringLiteral("位移量s(mm)"));
        setHeading(doc, 2, 8, headed(QStringLiteral("特征值"), unit));
        setHeading(doc, 2, 9, QStringLiteral("位移量s(mm)"));
    }
    for (int r = 1; r <= headRows; ++r) centreRow(doc, r, cols);
    doc.setBold(false);

    const RowText text{s, pile, !unit.has_value()};
    for (int k = 1; k <= files; ++k) {
        const BatchResultRow& r = rows[static_cast<std::size_t>(k - 1)];
        const int row = k + headRows;
        centreRow(doc, row, cols);
        const QStringList cells = pile ? pileCells(r, k, text) : plateCells(r, k, text);
        for (int c = 0; c < cols; ++c) setCell(doc, row, c + 1, cells[c]);
        // A file's name is made smaller rather than broken between its characters.
        doc.tableSet(TableSetting::FitText, row, 2, QStringLiteral("3"));
    }
    doc.endTable();
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(QString());
    doc.setFontSize(10.5);
}

} // namespace vrt
