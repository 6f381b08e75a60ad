// The heading items, level texts, maxima line and cycle table of the printed summary tables.
#include "core/report/SummaryTableParts.h"

#include "core/base/VbNumber.h"
#include "core/model/Header.h"
#include "core/model/SessionParts.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/TableBlocks.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LevelTableCommon.h"

#include <algorithm>
#include <cmath>

namespace vrt::summaryprint {

using leveltable::NoValue;

// Turns the session's header items, level rows and derived results into the texts of the printed
// summary tables, and writes them to the report document as cell settings and paragraphs. Cells
// are numbered from row 1 and column 1, and the cell helpers write into the table that is open at
// the moment of the call. Heading texts go through HeadingRows, which breaks or fits them and
// remembers the line count of each row, so setRowHeights has to follow the last cell or title.
// printCycleTable also ends the table it fills, while levelHeadingRows and printLevelRowCells
// leave it open. Values that cannot be computed are mostly printed as "--".
QString headerItem(const SessionParts& s, HeaderItem item) {
    return headerItem(s, placeOf(item));
}

QString headerItem(const SessionParts& s, ItemPlace place) {
    // The cut comes before the trimming, so blanks standing just before the NUL go as well: "12 "
    // followed by a NUL and leftover characters gives "12".
    return headerText(s.test.RecordTable, place).section(QChar(0), 0, 0).trimmed();
}

QString projectName(const SessionParts& s) {
    return ProjectName(s).section(QChar(0), 0, 0).trimmed();
}

QString projectCell(const SessionParts& s) {
    return QStringLiteral("工程名称:") + projectName(s);
}

QString testDate(const SessionParts& s) {
    // Each part is trimmed before the two are joined, so a blank at the seam between them does not
    // reach the printed date.
    return headerItem(s, HeaderItem::TestDate) + headerItem(s, HeaderItem::TestDateContinued);
}

QString unitText(const SessionParts& s) {
    return s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
}

void printSummaryTitle(ReportDocument& doc, const SessionParts& s) {
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(headerText(s.test.RecordTable, HeaderItem::TestName).trimmed() +
                  QStringLiteral("数据汇总表"));
    // Bold stays set on the document after this call. startSummaryTable sets the size and the
    // alignment again but not bold, so it is switched off here, before the heading cells.
    doc.setBold(false);
    doc.setFontSize(18);
    doc.paragraph(QString());
}

void setCell(ReportDocument& doc, int row, int col, const QString& text) {
    doc.tableSet(TableSetting::CellText, row, col, text);
}

void spanRight(ReportDocument& doc, int row, int col, int span, int cols) {
    // Only the columns from `col` to the last one can be covered: a span of 4 from column 6 of 7
    // becomes 2. A result of 1 or less writes no setting.
    span = std::min(span, cols - col + 1);
    if (span > 1) doc.tableSet(TableSetting::ColSpan, row, col, QString::number(span));
}

void spanDown(ReportDocument& doc, int row, int col, int span, int rows) {
    // A start row below the table gives zero or less and sets nothing, so fixed spans may be asked
    // for whatever the number of levels: row 11 in a table of 6 rows gives -4, and 6 rows from row
    // 5 become 2.
    span = std::min(span, rows - row + 1);
    if (span > 1) doc.tableSet(TableSetting::RowSpan, row, col, QString::number(span));
}

void alignCell(ReportDocument& doc, int row, int col, int align) {
    doc.tableSet(TableSetting::Align, row, col, QString::number(align));
}

void labelCell(ReportDocument& doc, int row, int col, const QString& text) {
    setCell(doc, row, col, text);
    doc.tableSet(TableSetting::FitText, row, col, QStringLiteral("2"));
}

namespace {
constexpr double TwoLineRow = 580; // the height the tables give a row of two lines
} // namespace

// Columns count from 1 and the vector from 0. Columns past the last width add nothing, so with
// widths of 1000, 1600, 1600 and 1600 a span of 4 from column 1 measures 5800.
double HeadingRows::widthOf(int col, int span) const {
    double width = 0;
    for (int c = col; c < col + span && c <= static_cast<int>(widths_.size()); ++c)
        width += widths_[static_cast<std::size_t>(c - 1)];
    return width;
}

void HeadingRows::countLines(int row, int count) {
    if (row < 1) return;
    // Rows reached for the first time, and those skipped before them, start at one line, so the
    // vector holds no row of zero lines.
    if (static_cast<int>(lines_.size()) < row) lines_.resize(static_cast<std::size_t>(row), 1);
    int& lines = lines_[static_cast<std::size_t>(row - 1)];
    // The cells of a row arrive one by one and the tallest decides; a later short text must not
    // lower the count.
    lines = std::max(lines, count);
}

void HeadingRows::cell(int row, int col, int span, const QString& text) {
    // The broken text is both what the cell receives and what is counted, so the row height agrees
    // with the printed lines. Two line breaks count as three lines.
    const QString wrapped = wrappedCellText(text, widthOf(col, span), points_);
    setCell(doc_, row, col, wrapped);
    countLines(row, static_cast<int>(wrapped.count(u'\n')) + 1);
}

void HeadingRows::title(int row, int col, int span, const QString& text) {
    labelCell(doc_, row, col, text);
    // The title goes to the cell unbroken, so its lines cannot be counted from line breaks as in
    // cell(); they are reckoned from the width its span covers.
    countLines(row, labelLineCount(text, widthOf(col, span), points_));
}

void HeadingRows::setRowHeights(const QString& projectText) {
    // Row 1 is visited even when nothing was counted, because a long project text can raise it on
    // its own.
    for (int r = 1; r <= std::max(1, static_cast<int>(lines_.size())); ++r) {
        const int lines = r <= static_cast<int>(lines_.size()) ? lines_[std::size_t(r - 1)] : 1;
        // A height of 0 means no setting, and the row keeps the height set for the whole table.
        // Only rows of several lines, or row 1 with a long project text, get one of their own.
        double height = lines > 1 ? cellLinesHeight(lines, points_) : 0;
        // The callers here pass the whole project cell, whose label takes 5 characters, so a
        // project name of 26 characters already exceeds the limit.
        if (r == 1 && projectText.size() > 30) height = std::max(height, TwoLineRow);
        if (height > 0) doc_.tableSet(TableSetting::RowHeight, r, 0, widthText(height));
    }
}

QString summaryLoadText(const SessionParts& s, double load) {
    if (s.derived.PlateAreaMissing) return NoValue;
    return leveltable::levelLoadText(s, load);
}

QStringList plateAreaNotes(const SessionParts& s) {
    // Tests the same flag as summaryLoadText, so the note appears exactly when the loads are
    // printed as "--".
    if (!s.derived.PlateAreaMissing) return {};
    return {QStringLiteral("汇总表：压板面积为0，荷载无法换算为kPa，以\"--\"表示")};
}

QString maximaLine(const SessionParts& s, bool rebound, bool ratio) {
    return maximaLine(s, rebound, ratio, unitText(s));
}

QString maximaLine(const SessionParts& s, bool rebound, bool ratio, const QString& unit) {
    const bool rock = isRockStandard(s.test.StandardCode);
    const DerivedResults& d = s.derived;
    const float maxD = d.MaxDisplacement;
    // Subtracted in double and then narrowed to float; the printed rebound and its ratio both
    // start from this value. A maximum of 12.5 and a residual of 4.5 give 8, and a ratio of
    // 64.00%.
    const float back = static_cast<float>(double(maxD) - double(d.ResidualDisplacement));
    const bool displacementKnown = d.MaxDisplacementKnown();
    const QString maxLoad =
        d.PlateAreaMissing || !d.MaxLoadKnown() ? NoValue : singleText(d.MaxLoad);
    QString line = QStringLiteral("最大加载量: ") + maxLoad + QLatin1Char(' ') + unit +
                   QStringLiteral("   最大位移量: ") +
                   (displacementKnown ? formatNumber(maxD, rock ? u"#0.000" : u"#0.00") : NoValue) +
                   QStringLiteral(" mm");
    // This return also drops the ratio: `ratio` has an effect only together with `rebound`.
    if (!rebound || !d.UnloadedAfterMaximum()) return line;
    line += QStringLiteral("  最大回弹量: ") +
            (displacementKnown ? formatNumber(back, rock ? u"##0.000" : u"##0.00") : NoValue) +
            QStringLiteral(" mm ");
    if (!ratio) return line;
    // A ratio of a maximum displacement of 0 cannot be computed: "--", not an empty gap.
    const double percent = 100.0 * double(back) / double(maxD);
    line += QStringLiteral("  回弹率: ") +
            (displacementKnown && maxD != 0 && std::isfinite(percent)
                 ? formatNumber(percent, u"#0.00") + u'%'
                 : NoValue) +
            QStringLiteral("  ");
    return line;
}

void printMaximaLine(ReportDocument& doc, const QString& line) {
    doc.setAlignment(ReportAlign::Centre);
    // This empty paragraph is printed before the size is set, so it takes the size the caller
    // left. That has to be 10.5 for the height reserved by keepTableEndWithMaxima to be right.
    doc.paragraph(QString());
    doc.setFontSize(10.5);
    doc.paragraph(line);
}

// Must be given the same line that printMaximaLine prints later, since its measured height decides
// how much room stays free above the block.
void keepTableEndWithMaxima(ReportDocument& doc, const QString& line, double blockTop) {
    // The maxima line is an empty paragraph and the line, both at 10.5 points.
    doc.keepTableEndAbove(blockTop - ReportDocument::lineHeight(10.5) -
                          doc.paragraphHeight(line, 10.5));
}

double fittedWidth(const ReportDocument& doc, double width, double total) {
    const double room = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    // `total` is the sum of the widths before scaling. With room for 9000 and a total of 10600, a
    // column of 1600 becomes 1358; rounding down keeps the scaled columns from adding up to more
    // than the room.
    return total > room && total > 0 ? std::floor(width * room / total) : width;
}

QString widthText(double width) {
    return QString::number(width);
}

double marginSetting(const SessionParts& s, Setting margin) {
    const double v = settingNumber(s.options.SettingsTable, margin);
    // A setting that is not a finite number counts as no increase, so it cannot spoil the width
    // calculation.
    return std::isfinite(v) ? v : 0;
}

namespace {

QString cycleLabel(int cycle) {
    static const char16_t* const labels[] = {u"第一循环", u"第二循环", u"第三循环", u"第四循环",
                                             u"第五循环", u"第六循环", u"第七循环", u"第八循环"};
    // From the ninth cycle on the label is empty; the cycles themselves are still counted and
    // spanned.
    return cycle >= 1 && cycle <= 8 ? QString::fromUtf16(labels[cycle - 1]) : QString();
}

// The standard's own label of level k (from 2) in the cycle layout; none for the standards
// labelled by cycle.
std::optional<QString> ownLabel(int code, int k) {
    // Three results have to be kept apart: a blank " " is written as a label, an empty string
    // leaves the cell unset, and nullopt makes the caller label and close cycles. Levels 2 and 8
    // stand in table rows 5 and 11, where the fixed spans of printCycleTable begin. From level 11
    // on no label is written.
    if (inPrintList(code, PrintList::SummaryUnloadProcess)) {
        if (k == 2) return QStringLiteral("加载过程");
        if (k == 8) return QStringLiteral("卸载过程");
        return k <= 10 ? QStringLiteral(" ") : QString();
    }
    if (inPrintList(code, PrintList::SummaryProcessLabels))
        return k == 2 ? QStringLiteral("加载过程") : QStringLiteral(" ");
    if (inPrintList(code, PrintList::SummaryLevelCount)) return QStringLiteral("分级数");
    return std::nullopt;
}

} // namespace

void printCycleTable(ReportDocument& doc, const SessionParts& s, const CycleTableOptions& o) {
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    const int code = s.test.StandardCode;
    const int n = static_cast<int>(levels.size());
    // Three heading rows come first, so level k stands in row k + 3 and the last level in the last
    // row.
    const int rows = n + 3, cols = 7;
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("3"));
    // Margin increases of 20 and 10 give 1290 - 80 - 40 = 1170 a column, a total of 8190 for the
    // fitting. When nothing is left the column width is not set, and 1000 serves only to measure
    // the texts.
    const double nominal = 1290 - 4 * marginSetting(s, Setting::LeftMargin) -
                           4 * marginSetting(s, Setting::RightMargin);
    const double width = nominal > 0 ? fittedWidth(doc, nominal, cols * nominal) : 1000;
    if (nominal > 0) doc.tableSet(TableSetting::ColWidth, widthText(width));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("500"));
    // The spans fill all seven columns of each heading row: 5 + 2, then 3 + 2 + 2, then 2 and five
    // single titles. The spans given to HeadingRows below have to match, or texts are broken for
    // the wrong width.
    spanRight(doc, 1, 1, 5, cols);
    spanRight(doc, 1, 6, 2, cols);
    spanRight(doc, 2, 1, 3, cols);
    spanRight(doc, 2, 4, 2, cols);
    spanRight(doc, 2, 6, 2, cols);
    spanRight(doc, 3, 1, 2, cols);
    for (auto [r, c] : {std::pair{1, 1}, {1, 6}, {2, 1}, {2, 4}, {2, 6}})
        alignCell(doc, r, c, ReportAlign::Left);
    alignCell(doc, 3, 1, ReportAlign::Centre);

    const QString project = projectCell(s);
    HeadingRows heading(doc, std::vector<double>(cols, width));
    heading.cell(1, 1, 5, project);
    heading.cell(1, 6, 2,
                 QStringLiteral("试验编号: ") + headerItem(s, HeaderItem::PileOrTestNumber));
    heading.cell(2, 1, 3,
                 QStringLiteral("锚孔直径: ") + headerItem(s, HeaderItem::DiameterOrMaxLoad));
    heading.cell(2, 4, 2,
                 QStringLiteral("锚固段长度: ") + headerItem(s, HeaderItem::LengthOrPlateArea));
    heading.cell(2, 6, 2, o.dateLabel + testDate(s));
    doc.setFontSize(10.5);
    const QString titles[] = {QStringLiteral("加荷增量Asfptk(%)"),
                              QStringLiteral("加荷增量Asfptk(%)"),
                              QStringLiteral("荷 载(") + unitText(s) + u')',
                              QStringLiteral("本级位移(mm)"),
                              QStringLiteral("累计位移(mm)"),
                              QStringLiteral("本级历时(min)"),
                              QStringLiteral("累计历时(min)")};
    for (int c = 1; c <= cols; ++c) {
        // Column 2 lies under the first title's span: its text is kept, its lines are not.
        if (c == 2)
            setCell(doc, 3, c, titles[c - 1]);
        else
            heading.title(3, c, c == 1 ? 2 : 1, titles[c - 1]);
        alignCell(doc, 3, c, ReportAlign::Centre);
    }
    heading.setRowHeights(project);
    doc.setBold(false);

    // Percentages of the maximum test load (or of the reference the standard names); none
    // without a maximum test load, and then no level closes a cycle by its percentage.
    const double base = o.percentFactor > 0 ? s.test.MaxTestLoad / o.percentFactor : 0;
    const auto percent = [&](int k) { // level k from 1
        // Level numbers outside 1 to n have no percentage, so the rule that looks at level k + 1
        // can be asked at the last level too.
        return k >= 1 && k <= n ? leveltable::loadPercentOf(levels[k - 1].Load, base)
                                : std::nullopt;
    };
    const auto at = [&](int k, int value) { return percent(k) == std::optional<int>(value); };
    int zeroLevels = 0;
    for (const LevelSummaryRow& level : levels) zeroLevels += level.Load == 0;
    // The initial level counts as well: loads of 0, 100, 50, 0 hold two zeros, so the cycle closes
    // at level 4. With a single zero the percentages decide.
    const bool byZeros = o.zeroReturn && zeroLevels > 1;

    int cycle = 0, begin = 5;
    QStringList valueTexts;
    for (int k = 1; k <= n; ++k) {
        const int r = k + 3;
        const LevelSummaryRow& level = levels[k - 1];
        for (int c = 1; c <= cols; ++c) alignCell(doc, r, c, ReportAlign::Centre);
        const std::optional<QString> own = o.codeLabels ? ownLabel(code, k) : std::nullopt;
        if (k == 1) {
            labelCell(doc, r, 1, QStringLiteral("初始荷载"));
            cycle = 1;
            begin = 5;
        } else if (own) {
            if (!own->isEmpty()) labelCell(doc, r, 1, *own);
        } else {
            labelCell(doc, r, 1, cycleLabel(cycle));
            bool closes;
            // Where the next level counts, percentages of 10, 30, 10, 10, 40, 10 close cycles at
            // levels 3 and 6: level 4 opens the second cycle instead of ending one, because level
            // 5 is not at 10. The spans are then rows 5 to 6 and 7 to 9.
            if (byZeros)
                closes = level.Load == 0;
            else if (o.codeLabels && inPrintList(code, PrintList::SummaryNextTenth))
                closes = k > 2 && at(k, 10) && (k == n || at(k + 1, 10));
            else
                closes = at(k, 10) || (o.thirtyPercent && at(k, 30));
            if (closes) {
                spanDown(doc, begin, 1, r - begin + 1, rows);
                ++cycle;
                begin = r + 1;
            }
        }
        std::optional<int> shown = percent(k);
        if (o.codeLabels && inPrintList(code, PrintList::SummaryFirstLoadPercent)) {
            const double first = levels[0].Load;
            // Here the first load stands for 10 percent: with a first load of 50, a load of 150
            // shows 30. Only the printed number changes; the closing of cycles above keeps using
            // percent().
            shown = base > 0 && first != 0 ? toInt32(100.0 * level.Load / (10.0 * first))
                                           : std::nullopt;
        }
        if (shown) setCell(doc, r, 2, QString::number(*shown));
        setCell(doc, r, 3, summaryLoadText(s, level.Load));
        const std::array<QString, 4> values = leveltable::levelValueTexts(level, code);
        for (int i = 0; i < 4; ++i) setCell(doc, r, 4 + i, values[static_cast<std::size_t>(i)]);
        valueTexts << summaryLoadText(s, level.Load);
        for (const QString& v : values) valueTexts << v;
    }
    // These standards have fixed blocks, whatever was closed in the loop: rows 5 to 10 hold levels
    // 2 to 7, and rows 11 to 13 levels 8 to 10. spanDown shortens them for tests with fewer
    // levels.
    if (o.codeLabels && inPrintList(code, PrintList::SummaryUnloadProcess)) {
        spanDown(doc, 5, 1, 6, rows);
        spanDown(doc, 11, 1, 3, rows);
    } else if (o.codeLabels && inPrintList(code, PrintList::SummaryFixedLoading)) {
        spanDown(doc, 5, 1, 7, rows);
    } else if (begin <= rows) {
        // The open cycle reaches the last row; one that the last level closed leaves none.
        spanDown(doc, begin, 1, rows - begin + 1, rows);
    }
    // Columns narrowed by wide margins take their values in one smaller size, each on its line.
    doc.setFontSize(uniformCellPoints(valueTexts, width, 10.5));
    doc.endTable();
    // Undoes the possibly smaller cell size, because printMaximaLine starts with a paragraph in
    // the current size.
    doc.setFontSize(10.5);
}

void levelHeadingRows(HeadingRows& heading, const SessionParts& s, int cols, bool anchorDate) {
    const QString label = NumberLabel(s.test);
    // The kind of test is told by its label, so this text must equal the one from NumberLabel to
    // the last blank; otherwise an anchor test gets the plate or pile headings.
    const bool anchor = label == QStringLiteral("试验编号: ");
    const bool plate = !anchor && !s.test.LoadInKn;
    heading.cell(1, 1, 4, projectCell(s));
    heading.cell(1, 5, cols - 4, label + headerItem(s, HeaderItem::PileOrTestNumber));
    const QString size = headerItem(s, HeaderItem::DiameterOrMaxLoad),
                  length = headerItem(s, HeaderItem::LengthOrPlateArea);
    if (anchor) {
        heading.cell(2, 1, 2, QStringLiteral("锚孔直径: ") + size);
        heading.cell(2, 3, 2, QStringLiteral("锚固段长度: ") + length);
    } else if (plate) {
        heading.cell(2, 1, 2, QStringLiteral("最大试验荷载(kPa): ") + size);
        // An area that does not read as a number is printed as it was entered; "0.5" becomes
        // "0.50".
        const std::optional<double> area = toNumber(length);
        heading.cell(2, 3, 2,
                     QStringLiteral(" 压板面积(\u33A1):") +
                         (area ? formatNumber(*area, u"#0.00") : length));
    } else {
        heading.cell(2, 1, 2, QStringLiteral("桩 径(mm): ") + size);
        heading.cell(2, 3, 2, QStringLiteral("桩 长(m): ") + length);
    }
    heading.cell(
        2, 5, cols - 4,
        (anchor && anchorDate ? QStringLiteral("试验日期: ") : QStringLiteral("检测日期: ")) +
            testDate(s));
}

// Fills columns 1 to 6. With 7 columns the last is only centred here, and its value is left to the
// caller.
void printLevelRowCells(ReportDocument& doc, const SessionParts& s, int r, int k,
                        const LevelSummaryRow& level, int cols) {
    for (int c = 1; c <= cols; ++c) alignCell(doc, r, c, ReportAlign::Centre);
    setCell(doc, r, 1, QString::number(k));
    setCell(doc, r, 2, summaryLoadText(s, level.Load));
    const std::array<QString, 4> values = leveltable::levelValueTexts(level, s.test.StandardCode);
    for (int i = 0; i < 4; ++i) setCell(doc, r, 3 + i, values[static_cast<std::size_t>(i)]);
}

} // namespace vrt::summaryprint
