// Curve page headings: the identification table with its chart frame, the level table, and the
// signature block under the chart.
#include "core/report/CurvePageHeading.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/platform/CellText.h"
#include "core/platform/ValueColumns.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportTableWidths.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/SummaryTableParts.h"
#include "core/standards/StandardFacts.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace vrt {

using namespace summaryprint;

namespace {

// Table settings take numbers as text; whole twips without a fraction.
QString twips(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 10);
}

// A setting the heading tests against 1: one that holds no number passes the test, as the
// guarded step then runs.
bool onOrNoNumber(const SettingsRecords& settings, Setting setting) {
    return !settings.isNumber(setting) || settings.number(setting) == 1;
}

bool anchorItems(const StoredTest& t) {
    return isAnchorStandard(t.StandardCode) ||
           inFamily(t.StandardCode, StandardFamily::AnchorHeading) ||
           isAnchorCategory(t.TestTypeCode);
}

// "工程名称:" and the project name longer than 30 characters makes the first row taller.
bool longProject(const SessionParts& s) {
    return projectCell(s).size() > 30;
}

// The heading's rows keep their heights, whatever their texts: the chart and the signature
// block stand below them at fixed places. A text too long for its cell is fitted to it.
void fixedCells(ReportDocument& doc) {
    doc.tableSet(TableSetting::FitText, QStringLiteral("1"));
}

void cell(ReportDocument& doc, int row, int col, int span, const QString& text, int align) {
    if (span > 1) doc.tableSet(TableSetting::ColSpan, row, col, QString::number(span));
    doc.tableSet(TableSetting::CellText, row, col, text);
    doc.tableSet(TableSetting::Align, row, col, QString::number(align));
}

// The five items in the two text rows of a three-column table.
void identificationCells(ReportDocument& doc, const CurveHeadingItems& items) {
    cell(doc, 1, 1, 2, items.project, ReportAlign::Left);
    cell(doc, 1, 3, 1, items.number, ReportAlign::Left);
    cell(doc, 2, 1, 1, items.size, ReportAlign::Left);
    cell(doc, 2, 2, 1, items.length, ReportAlign::Left);
    cell(doc, 2, 3, 1, items.date, ReportAlign::Left);
}

// Title line and table ruling, after a page break when the heading of `height` twips does not
// fit below the composing position. Returns the frame with its start filled in.
CurveFrame beginHeading(ReportDocument& doc, const CurveHeadingItems& items, double height) {
    const ReportDocument::Position at = doc.position();
    const double bottom = doc.pageHeight() - doc.marginBottom();
    if (at.page >= 0 && at.y > doc.marginTop() && at.y + height > bottom) doc.newPage();
    CurveFrame frame;
    frame.start = doc.position();
    if (frame.start.page < 0) frame.start = {0, std::max(frame.start.y, doc.marginTop())};
    frame.shift = std::max(0.0, frame.start.y - doc.marginTop());
    doc.setFontSize(13);
    doc.namedStyle(QStringLiteral("Title"), 7);
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(items.title);
    return frame;
}

// The frame row gives way when the whole heading of `height` twips does not fit even where it
// begins, at the top of its page (the report's lines are taller than the heights assume): it
// loses what is missing, so that the row is not pushed onto a page of its own, away from the
// heading above it and with the chart that belongs to it. With the signature labels on, the
// frame also ends where their line still finds its place below it, above the running footer (a
// footer of three lines under a frame moved down by the top margin sent the labels onto a page
// of their own, and under the footer they stood below the page's foot).
// `signatures` is the height the signature line takes under the frame (signatureNeed).
double fittedFrameHeight(const ReportDocument& doc, const SettingsRecords& settings,
                         const CurveFrame& frame, double height, double frameHeight,
                         double signatures) {
    double bottom = doc.pageHeight() - doc.marginBottom();
    if (signatureLine(settings, 5)) {
        const double line = signatures;
        const QRectF band = doc.footBand();
        const double lowest = band.isEmpty() ? doc.pageHeight() - line : band.top() - line;
        bottom = std::min(bottom, lowest);
    }
    const double room = bottom - frame.start.y;
    return height > room ? std::max(0.0, frameHeight - (height - room)) : frameHeight;
}

// The picture predicate of the curve pages: a setting that holds no number passes.
bool curvePicture(const SettingsRecords& settings, Setting picture) {
    return onOrNoNumber(settings, picture);
}

// The height the signature line takes under a curve page's frame: its labels' line, and the
// signature pictures under it at the size they have through the report (with `folder`; none for
// the export's labels alone), so that a picture is not squeezed at the page's foot.
double signatureNeed(ReportDocument& doc, const SettingsRecords& settings, const QString* folder) {
    const double line = ReportDocument::lineHeight(14);
    if (!folder || !signatureLine(settings, 5)) return line;
    return std::max(line, signaturePicturesReach(doc, settings, *folder, [&](Setting picture) {
                        return curvePicture(settings, picture);
                    }));
}

// Whether a frame that gave way to what stands above it still holds a chart one can read; a
// level table of very many bands leaves it none on its page.
bool frameReadable(double full, double fitted) {
    constexpr double ReadableChart = 3000;
    return fitted >= std::min(full, ReadableChart);
}

// The chart frames as a table of their own, `cols` by `rows` cells, each centred.
void frameTable(ReportDocument& doc, int cols, int rows, double cellWidth, double rowHeight) {
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    doc.tableSet(TableSetting::ColWidth, twips(cellWidth));
    doc.tableSet(TableSetting::RowHeight, twips(rowHeight));
    doc.setBold(false);
    doc.setFontSize(10.5);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            doc.tableSet(TableSetting::Align, row, col, QString::number(ReportAlign::Centre));
    doc.endTable();
}

// The chart frames `full` twips high in all, on the next page under the heading's title again,
// where the level table left them no readable room on its own: the chart is never alone on a
// page under no heading. Returns the height they get there.
double framesOnTheNextPage(ReportDocument& doc, const SettingsRecords& settings,
                           const CurveHeadingItems& items, CurveFrame& frame, double full,
                           double signatures) {
    doc.newPage();
    // The heading still began where it did; its frame's page begins here.
    CurveFrame page = frame;
    page.start = doc.position();
    frame.shift = 0;
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(items.title);
    doc.setFontSize(10.5);
    doc.paragraph(QString());
    doc.setBold(false);
    const double height = ReportDocument::lineHeight(18) + ReportDocument::lineHeight(10.5) + full;
    return fittedFrameHeight(doc, settings, page, height, full, signatures);
}

void setRuling(ReportDocument& doc, const SettingsRecords& settings) {
    doc.setTableBorder(onOrNoNumber(settings, Setting::NoHeadingTableOnCurvePages) ? 0 : 7);
}

// The frame row is the last one printed: it ends at the composing position, `width` wide and
// centred between the margins as the heading's tables are.
void frameFromTable(const ReportDocument& doc, CurveFrame& frame, double height, double width) {
    frame.page = doc.position().page;
    frame.height = height;
    frame.top = doc.position().y - height;
    frame.width = width;
    frame.left =
        doc.marginLeft() + (doc.pageWidth() - doc.marginLeft() - doc.marginRight() - width) / 2;
}

// Where the signature labels stand: at their row of the page (moved down with the heading);
// when the frame reaches below that row they follow it, and a page too short for them gives
// them a page of their own. They never share a line with the running footer.
// Pictures reaching `reach` below the row raise it as far as the foot leaves them their size.
double signatureRow(ReportDocument& doc, const CurveFrame& frame, double row, double reach) {
    const double line = ReportDocument::lineHeight(14);
    double y = row + frame.shift;
    if (reach > 0) {
        const QRectF band = doc.footBand();
        y = std::min(y, (band.isEmpty() ? doc.pageHeight() : band.top()) - reach);
    }
    const ReportDocument::Position at = doc.position();
    const double floor = at.page == frame.page ? at.y : 0;
    y = std::max(y, floor);
    const std::optional<double> clear = doc.clearOfFooter(y, line, floor);
    if (!clear || *clear + line > doc.pageHeight()) {
        doc.newPage();
        return doc.clearOfFooter(row, line).value_or(row);
    }
    return *clear;
}

// The labels of the tester and the checker at the foot of the page, with their pictures when
// the settings ask for them.
void signatureBlock(ReportDocument& doc, const SettingsRecords& settings, const CurveFrame& frame,
                    const QString& folder) {
    doc.setFontSize(14);
    doc.setAlignment(ReportAlign::Centre);
    if (!signatureLine(settings, 5)) return;
    const auto picture = [&](Setting p) { return curvePicture(settings, p); };
    const double y =
        signatureRow(doc, frame, settings.number(Setting::OilPressureFormat) == 0 ? 15000 : 15200,
                     signaturePicturesReach(doc, settings, folder, picture));
    // The places of the base margins, moved with the frame between wider ones.
    const auto at = [&](double x) { return placeAcrossMargins(doc, settings, x); };
    printSignaturePeople(doc, settings, y, folder, picture, at);
}

// The export's form: the labels alone, higher up, aligned as `align` says.
void labelSignatureBlock(ReportDocument& doc, const SettingsRecords& settings,
                         const CurveFrame& frame, int align) {
    doc.setFontSize(14);
    doc.setAlignment(align);
    if (!signatureLine(settings, 5)) return;
    const double y = signatureRow(
        doc, frame, settings.number(Setting::OilPressureFormat) == 0 ? 14200 : 15200, 0);
    doc.textBox(QStringLiteral("试   验:"), placeAcrossMargins(doc, settings, 2000), y, 2000, 1000);
    doc.textBox(QStringLiteral("校   核:"), placeAcrossMargins(doc, settings, 7000), y, 2000, 1000);
}

// The print form looks at the decimals of the level loads; the export form does not.
QString loadPattern(const SessionParts& s, bool exporting) {
    const int layout = s.test.RecordLayout;
    if (layout < Layout::Vmk || layout > Layout::VrtOil ||
        (!exporting && !s.derived.LoadHasDecimals))
        return QStringLiteral("##0");
    const double max = s.derived.MaxLoad;
    return max < 1000    ? QStringLiteral("##0.00")
           : max < 10000 ? QStringLiteral("##0.0")
                         : QStringLiteral("##0");
}

} // namespace

CurveHeadingItems curveHeadingItems(const SessionParts& s) {
    const StoredTest& t = s.test;
    CurveHeadingItems items;
    items.title =
        headerText(t.RecordTable, HeaderItem::TestName).trimmed() + QStringLiteral("曲线图");
    items.project = projectCell(s);
    items.date = QStringLiteral("检测日期: ") + testDate(s);
    const QString number = headerItem(s, HeaderItem::PileOrTestNumber);
    const QString size = headerItem(s, HeaderItem::DiameterOrMaxLoad),
                  length = headerItem(s, HeaderItem::LengthOrPlateArea);
    if (anchorItems(t)) {
        items.number = QStringLiteral("试验编号: ") + number;
        items.size = QStringLiteral("锚孔直径: ") + size;
        items.length = QStringLiteral("锚固段长度: ") + length;
    } else if (t.LoadInKn) {
        items.number = QStringLiteral("试桩编号: ") + number;
        items.size = QStringLiteral("桩 径(mm): ") + size;
        items.length = QStringLiteral("桩 长(m): ") + length;
    } else {
        items.number = QStringLiteral("试点编号: ") + number;
        items.size = QStringLiteral("最大试验荷载(kPa): ") + size;
        const std::optional<double> area = toNumber(length);
        items.length =
            QStringLiteral(" 压板面积(\u33A1):") + (area ? formatNumber(*area, u"#0.00") : length);
    }
    if (const auto own = familyOf(t).report.headingItem) {
        items.project = QStringLiteral("工程名称:") + own(t, ReportHeadingItem::ProjectName);
        items.number = QStringLiteral("试桩编号: ") + own(t, ReportHeadingItem::TestNumber);
        items.date = QStringLiteral("检测日期: ") + own(t, ReportHeadingItem::TestDate);
        items.size = QStringLiteral("桩 径(mm): ") + own(t, ReportHeadingItem::Diameter);
        items.length = QStringLiteral("桩 长(m): ") + own(t, ReportHeadingItem::Length);
    }
    return items;
}

double curveMargin(const SettingsRecords& settings, Setting margin) {
    if (!settings.isNumber(margin)) return 0;
    const double v = settings.number(margin);
    return std::isfinite(v) ? v : 0;
}

double narrowedHeadingWidth(const SettingsRecords& settings, double base) {
    return base - 19.5 * curveMargin(settings, Setting::LeftMargin) -
           19.5 * curveMargin(settings, Setting::RightMargin);
}

bool signaturePictureCondition(const SettingsRecords& settings, bool batchOpen) {
    const QString flags = settings.text(Setting::SignatureLines);
    bool anySet = false;
    for (int i = 0; i < 7; ++i) {
        const QChar c = i < flags.size() ? flags[i] : QChar();
        if (!c.isDigit()) return true;
        anySet = anySet || c == QLatin1Char('1');
    }
    const bool pictures = onOrNoNumber(settings, Setting::TesterSignature) ||
                          onOrNoNumber(settings, Setting::CheckerSignature);
    return pictures && anySet && !batchOpen;
}

double curveFrameHeight(const SettingsRecords& settings, bool batchOpen) {
    return 10780 - 6.5 * curveMargin(settings, Setting::TopMargin) -
           6.5 * curveMargin(settings, Setting::BottomMargin) + 400 +
           (signaturePictureCondition(settings, batchOpen) ? 50 : 600);
}

double levelTableFrameHeight(const SettingsRecords& settings, const CurvePageContext& context) {
    const bool fourRows = !settings.isNumber(Setting::SettlementIncrementPerLevel) ||
                          settings.number(Setting::SettlementIncrementPerLevel) != 0;
    const double h = context.exporting   ? (fourRows ? 10300 : 10880)
                     : !context.batchRun ? (fourRows ? 11080 : 11480)
                                         : (fourRows ? 10200 : 10500);
    return h - 6.5 * curveMargin(settings, Setting::TopMargin) -
           (signaturePictureCondition(settings, context.batchOpen) ? 200 : 0);
}

CurveFrame PrintCurvePageHeader(ReportDocument& doc, const SessionParts& s,
                                const CurvePageContext& context) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const CurveHeadingItems items = curveHeadingItems(s);
    const bool tall = longProject(s);
    const double fullFrame = curveFrameHeight(settings, context.batchOpen);
    const double height = ReportDocument::lineHeight(18) + ReportDocument::lineHeight(15) +
                          (tall ? 580 : 500) + 500 + fullFrame;
    CurveFrame frame = beginHeading(doc, items, height);
    const double frameHeight =
        fittedFrameHeight(doc, settings, frame, height, fullFrame,
                          signatureNeed(doc, settings, &context.pictureFolder));
    doc.setFontSize(15);
    doc.paragraph(QString());
    doc.setBold(false);
    setRuling(doc, settings);
    doc.startTable();
    fixedCells(doc);
    doc.tableSet(TableSetting::Cols, QStringLiteral("3"));
    doc.tableSet(TableSetting::Rows, QStringLiteral("3"));
    const double columnWidth = 3000 - 6.5 * curveMargin(settings, Setting::LeftMargin) -
                               6.5 * curveMargin(settings, Setting::RightMargin);
    doc.tableSet(TableSetting::ColWidth, twips(columnWidth));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("500"));
    doc.setFontSize(10.5);
    doc.setBold(false);
    identificationCells(doc, items);
    cell(doc, 3, 1, 3, QString(), ReportAlign::Centre);
    doc.tableSet(TableSetting::RowHeight, 3, 0, twips(frameHeight));
    if (tall) doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("580"));
    doc.endTable();
    frameFromTable(doc, frame, frameHeight, 3 * columnWidth);
    signatureBlock(doc, settings, frame, context.pictureFolder);
    return frame;
}

namespace {

bool withIncrements(const SettingsRecords& settings) {
    return !settings.isNumber(Setting::SettlementIncrementPerLevel) ||
           settings.number(Setting::SettlementIncrementPerLevel) != 0;
}

// The identification table of the level-table headings: two rows of 400 (the print form's
// first row 500), 580 for a long project line.
void levelHeadingTable(ReportDocument& doc, const CurveHeadingItems& items, double width, bool tall,
                       bool exporting) {
    doc.startTable();
    fixedCells(doc);
    doc.tableSet(TableSetting::Rows, QStringLiteral("2"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("3"));
    doc.tableSet(TableSetting::ColWidth, twips(width / 3));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("400"));
    if (tall)
        doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("580"));
    else if (!exporting)
        doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("500"));
    doc.setBold(false);
    doc.setFontSize(10.5);
    identificationCells(doc, items);
    doc.endTable();
}

// The level headings' width: `base` at the default margins (a little wider than the text, as
// it always was), narrowed by wider ones, and then never wider than the text between them.
double levelHeadingWidth(const ReportDocument& doc, const SettingsRecords& settings, double base) {
    const double narrowed = narrowedHeadingWidth(settings, base);
    return narrowed < base ? std::min(narrowed, printableWidth(doc)) : narrowed;
}

// The level table's rows and cells are 400 twips high.
constexpr double LevelRowHeight = 400;

// The texts of the level table: its labels and, level by level, a value for each label.
struct LevelTableTexts {
    QStringList labels;
    std::vector<std::vector<QString>> levels; // every level's values, empty where unknown
};

// A column per level from the first to the first level of the maximum load. Counted by the
// level of the maximum load, not by the levels that raised the load: a multi-cycle test goes
// back to its base load between its levels, and a self-balanced test keeps no such count.
LevelTableTexts levelTableTexts(const SessionParts& s, bool exporting) {
    const bool increments = withIncrements(s.options.SettingsTable);
    LevelTableTexts t;
    t.labels << (s.test.LoadInKn ? QStringLiteral("荷载(kN)") : QStringLiteral("荷载(kPa)"));
    if (increments) t.labels << QStringLiteral("本级位移(mm)");
    t.labels << QStringLiteral("累计位移(mm)");
    const int levels = std::clamp(s.derived.MaxLoadLevel, 0, std::max(0, s.derived.LevelCount()));
    const QString loads = loadPattern(s, exporting);
    const QString shifts =
        isRockStandard(s.test.StandardCode) ? QStringLiteral("##0.000") : QStringLiteral("##0.00");
    const std::vector<LevelSummaryRow>& summary = s.derived.LevelSummary;
    for (int k = 0; k <= levels; ++k) {
        std::vector<QString> values;
        if (k < static_cast<int>(summary.size())) {
            const LevelSummaryRow& level = summary[static_cast<std::size_t>(k)];
            values.push_back(formatNumber(level.Load, loads));
            if (increments) values.push_back(formatNumber(level.LevelSettlement, shifts));
            values.push_back(formatNumber(level.CumulativeSettlement, shifts));
        } else {
            values.assign(static_cast<std::size_t>(t.labels.size()), QString());
        }
        t.levels.push_back(std::move(values));
    }
    return t;
}

// How the level table stands in `width`: its levels in bands of `perBand` columns, one band under
// the other, each with its labels; the labels' cells, spanning two columns, and the values'
// columns; the values' one size. A table a column a level left its values a digit a line over
// the heading from some 30 levels on, and its labels cut: the labels keep their words whole (as
// a fitted label wraps), the values their lines in both faces (columnNeed), at the largest size
// down to 6 points, and where no size holds them the table goes on in another band.
struct LevelTableShape {
    int bands = 1, perBand = 1;
    double labelWidth = 0, valueWidth = 0, points = 10.5;
    // The widths of a column a level across the table, as the table always had them.
    bool evenColumns = true;
};

LevelTableShape levelTableShape(const LevelTableTexts& t, double width) {
    ColumnValues values;
    for (const std::vector<QString>& level : t.levels)
        for (const QString& v : level) values.add(v);
    const int count = static_cast<int>(t.levels.size());
    LevelTableShape shape;
    for (int bands = 1; bands <= count; ++bands) {
        const int perBand = (count + bands - 1) / bands;
        // As many bands as the fewest that hold as many columns.
        if (bands > 1 && (count + bands - 2) / (bands - 1) == perBand) continue;
        const double even = width / (perBand + 2);
        for (double points = 10.5; points >= MinimumCellPoints; points -= 0.5) {
            double label = 2 * even;
            for (const QString& l : t.labels) {
                const double floor =
                    headingFloor(l, 2, 2 * even, LevelRowHeight, points, width, true);
                if (floor > std::ceil(2 * even)) label = std::max(label, floor);
            }
            const double value = (width - label) / perBand;
            if (columnNeed(values, points) > value + 0.5) continue;
            shape = {bands, perBand, label, value, points, label == 2 * even};
            return shape;
        }
    }
    // Not even a column a band holds them: one a band at the smallest size, narrowed to fit.
    const double label =
        std::min(width / 2, headingFloor(t.labels.back(), 2, width / 3, LevelRowHeight,
                                         MinimumCellPoints, width, true));
    return {count, 1, label, width - label, MinimumCellPoints, false};
}

// The level table as `shape` says, the chart frame as its last row when `frameHeight` is above
// 0.
void levelTable(ReportDocument& doc, const LevelTableTexts& t, const LevelTableShape& shape,
                double width, double frameHeight) {
    const int valueRows = static_cast<int>(t.labels.size());
    const int cols = shape.perBand + 2;
    const int rows = shape.bands * valueRows;
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows + (frameHeight > 0 ? 1 : 0)));
    if (shape.evenColumns) {
        doc.tableSet(TableSetting::ColWidth, twips(width / cols));
    } else {
        doc.tableSet(TableSetting::ColWidth, twips(shape.valueWidth));
        for (int c = 1; c <= 2; ++c)
            doc.tableSet(TableSetting::ColWidth, 1, c, twips(shape.labelWidth / 2));
    }
    doc.tableSet(TableSetting::RowHeight, twips(LevelRowHeight));
    doc.setBold(false);
    doc.setFontSize(10.5);
    if (frameHeight > 0) {
        const int frameRow = rows + 1;
        cell(doc, frameRow, 1, cols, QString(), ReportAlign::Centre);
        doc.tableSet(TableSetting::RowHeight, frameRow, 0, twips(frameHeight));
    }
    for (int band = 0; band < shape.bands; ++band)
        for (int r = 0; r < valueRows; ++r) {
            const int row = band * valueRows + r + 1;
            cell(doc, row, 1, 2, t.labels[r], ReportAlign::Centre);
            doc.tableSet(TableSetting::FitText, row, 1, QStringLiteral("2"));
            for (int c = 0; c < shape.perBand; ++c) {
                const auto k = static_cast<std::size_t>(band * shape.perBand + c);
                cell(doc, row, c + 3, 1,
                     k < t.levels.size() ? t.levels[k][static_cast<std::size_t>(r)] : QString(),
                     ReportAlign::Centre);
            }
        }
    // The values in one size, each on one line: a number broken over two lines ("1200." over
    // "0") is misread, and the columns narrowed by wide margins take a smaller size instead.
    doc.setFontSize(shape.points);
    doc.endTable();
    doc.setFontSize(10.5);
}

// The height of the level table of `shape` without its frame.
double levelTableHeight(const LevelTableTexts& t, const LevelTableShape& shape) {
    return LevelRowHeight * static_cast<double>(t.labels.size()) * shape.bands;
}

} // namespace

CurveFrame PrintCurvePageHeaderTable(ReportDocument& doc, const SessionParts& s,
                                     const CurvePageContext& context) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const CurveHeadingItems items = curveHeadingItems(s);
    const bool tall = longProject(s);
    const double width = levelHeadingWidth(doc, settings, 9050);
    const LevelTableTexts texts = levelTableTexts(s, false);
    const LevelTableShape shape = levelTableShape(texts, width);
    const double fullFrame = levelTableFrameHeight(settings, context);
    const double height = ReportDocument::lineHeight(18) + ReportDocument::lineHeight(10.5) +
                          (tall ? 580 : 500) + 400 + levelTableHeight(texts, shape) + fullFrame;
    CurveFrame frame = beginHeading(doc, items, height);
    const double signatures = signatureNeed(doc, settings, &context.pictureFolder);
    double frameHeight = fittedFrameHeight(doc, settings, frame, height, fullFrame, signatures);
    const bool frameAfter = !frameReadable(fullFrame, frameHeight);
    doc.setFontSize(10.5);
    doc.paragraph(QString());
    doc.setBold(false);
    setRuling(doc, settings);
    levelHeadingTable(doc, items, width, tall, false);
    levelTable(doc, texts, shape, width, frameAfter ? 0 : frameHeight);
    if (frameAfter) {
        frameHeight = framesOnTheNextPage(doc, settings, items, frame, fullFrame, signatures);
        frameTable(doc, 1, 1, width, frameHeight);
    }
    frameFromTable(doc, frame, frameHeight, width);
    frame.levelTable = true;
    signatureBlock(doc, settings, frame, context.pictureFolder);
    return frame;
}

namespace {

struct FrameShape {
    int cols = 0, rows = 0;
    double width = 0, height = 0;
};

// The chart frames of the export's level-table heading, a table of their own.
FrameShape exportFrameShape(const SettingsRecords& settings, int layout, bool batchOpen) {
    if (layout < 1 || layout > 4) return {};
    const bool increments = !settings.isNumber(Setting::SettlementIncrementPerLevel) ||
                            settings.number(Setting::SettlementIncrementPerLevel) != 0;
    FrameShape shape;
    double h = 0, reduction = 0;
    if (layout == 1) {
        shape = {1, 1, 9100, 0};
        h = increments ? 10220 : 11000;
        reduction = increments ? 300 : 200;
    } else {
        shape = layout == 2 ? FrameShape{1, 2, 9100, 0} : FrameShape{2, 2, 4550, 0};
        h = increments ? (layout == 2 ? 5320 : 5797) : 5510;
        reduction = increments ? 600 : 300;
    }
    shape.height = h - 6.5 * curveMargin(settings, Setting::TopMargin) -
                   (signaturePictureCondition(settings, batchOpen) ? reduction : 0);
    return shape;
}

} // namespace

CurveFrame PrintCurvePageHeaderExport(ReportDocument& doc, const SessionParts& s, int layout,
                                      const CurvePageContext& context) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const CurveHeadingItems items = curveHeadingItems(s);
    const bool tall = longProject(s);
    const double t = curveMargin(settings, Setting::TopMargin),
                 b = curveMargin(settings, Setting::BottomMargin);
    const double l = curveMargin(settings, Setting::LeftMargin),
                 r = curveMargin(settings, Setting::RightMargin);
    const bool wide = layout == 3 || layout == 4;
    const bool known = layout >= 1 && layout <= 4;
    const int frameRows = layout == 1 ? 1 : known ? 2 : 0;
    const double fullHeight =
        layout == 1 ? 11000 - 6.5 * t - 6.5 * b +
                          (signaturePictureCondition(settings, context.batchOpen) ? 700 : 800)
                    : 5350 - 6.5 * t / 2 - 6.5 * b / 2 + 400;
    const double height = ReportDocument::lineHeight(18) + ReportDocument::lineHeight(10.5) +
                          (known ? (tall ? 580 : 500) + 500 + frameRows * fullHeight : 0);
    CurveFrame frame = beginHeading(doc, items, height);
    // The frame rows give way as the printed heading's row does, so that they stay on the
    // heading's page with the charts placed in them.
    const double frameHeight =
        known ? fittedFrameHeight(doc, settings, frame, height, frameRows * fullHeight,
                                  signatureNeed(doc, settings, nullptr)) /
                    frameRows
              : fullHeight;
    doc.setFontSize(10.5);
    doc.paragraph(QString());
    doc.setBold(false);
    setRuling(doc, settings);
    doc.startTable();
    if (known) {
        fixedCells(doc);
        doc.tableSet(TableSetting::Cols, wide ? QStringLiteral("8") : QStringLiteral("3"));
        doc.tableSet(TableSetting::Rows, QString::number(2 + frameRows));
        doc.tableSet(TableSetting::ColWidth, wide ? twips(1125 - 6.5 * l / 3 - 6.5 * r / 3)
                                                  : twips(3000 - 6.5 * l - 6.5 * r));
        doc.tableSet(TableSetting::RowHeight, QStringLiteral("500"));
        doc.setFontSize(10.5);
        doc.setBold(false);
        if (wide) {
            cell(doc, 1, 1, 5, items.project, ReportAlign::Left);
            cell(doc, 1, 6, 3, items.number, ReportAlign::Left);
            cell(doc, 2, 1, 3, items.size, ReportAlign::Left);
            cell(doc, 2, 4, 2, items.length, ReportAlign::Left);
            cell(doc, 2, 6, 3, items.date, ReportAlign::Left);
        } else {
            identificationCells(doc, items);
        }
        for (int row = 3; row < 3 + frameRows; ++row) {
            cell(doc, row, 1, wide ? 4 : 3, QString(), ReportAlign::Centre);
            if (wide) cell(doc, row, 5, 4, QString(), ReportAlign::Centre);
            doc.tableSet(TableSetting::RowHeight, row, 0, twips(frameHeight));
        }
        if (tall) doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("580"));
    }
    doc.endTable();
    if (known)
        frameFromTable(doc, frame, frameRows * frameHeight,
                       wide ? 8 * (1125 - 6.5 * l / 3 - 6.5 * r / 3)
                            : 3 * (3000 - 6.5 * l - 6.5 * r));
    labelSignatureBlock(doc, settings, frame, ReportAlign::Left);
    return frame;
}

CurveFrame PrintCurvePageHeaderTableExport(ReportDocument& doc, const SessionParts& s, int layout,
                                           const CurvePageContext& context) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const CurveHeadingItems items = curveHeadingItems(s);
    const bool tall = longProject(s);
    const double width = levelHeadingWidth(doc, settings, 9100);
    const LevelTableTexts texts = levelTableTexts(s, true);
    const LevelTableShape levels = levelTableShape(texts, width);
    FrameShape shape = exportFrameShape(settings, layout, context.batchOpen);
    const double height = ReportDocument::lineHeight(18) + ReportDocument::lineHeight(15) +
                          (tall ? 580 : 400) + 400 + levelTableHeight(texts, levels) +
                          shape.rows * shape.height;
    CurveFrame frame = beginHeading(doc, items, height);
    const double frames = shape.rows * shape.height;
    bool framesAfter = false;
    if (shape.rows > 0) {
        const double fitted = fittedFrameHeight(doc, settings, frame, height, frames,
                                                signatureNeed(doc, settings, nullptr));
        framesAfter = !frameReadable(frames, fitted);
        shape.height = fitted / shape.rows;
    }
    doc.setFontSize(15);
    doc.paragraph(QString());
    doc.setBold(false);
    setRuling(doc, settings);
    levelHeadingTable(doc, items, width, tall, true);
    levelTable(doc, texts, levels, width, 0);
    if (framesAfter)
        shape.height = framesOnTheNextPage(doc, settings, items, frame, frames,
                                           signatureNeed(doc, settings, nullptr)) /
                       shape.rows;
    if (shape.rows > 0) {
        shape.width *= width / 9100;
        frameTable(doc, shape.cols, shape.rows, shape.width, shape.height);
        frameFromTable(doc, frame, shape.rows * shape.height, shape.cols * shape.width);
    }
    labelSignatureBlock(doc, settings, frame, ReportAlign::Centre);
    return frame;
}

} // namespace vrt
