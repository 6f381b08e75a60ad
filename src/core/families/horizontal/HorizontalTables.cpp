// The three table views of a horizontal test: its record table (the rows as read, editable), the
// cyclic summary (one row per cycle, with the rotation angle) and the maintained-load summary
// (one row per level).
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/RowColours.h"
#include "core/tables/TableContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vrt {

namespace {

constexpr int HeadingRows = 2;
constexpr int EmptyTableRows = 32; // the headings and 30 rows while no test is open
const QString Dash = QStringLiteral("--");

int narrowColumnWidth(int screenWidthPx) {
    if (screenWidthPx <= 800) return 835;
    if (screenWidthPx <= 1024) return 850;
    if (screenWidthPx <= 1280) return 900;
    if (screenWidthPx <= 1440) return 1000;
    if (screenWidthPx <= 1920) return 1100;
    return 1200;
}

int wideColumnWidth(int screenWidthPx) {
    if (screenWidthPx <= 800) return 1835;
    if (screenWidthPx <= 1024) return 2040;
    if (screenWidthPx <= 1280) return 2460;
    if (screenWidthPx <= 1440) return 2506;
    if (screenWidthPx <= 1920) return 2606;
    return 2706;
}

// A fresh frame: two heading rows, every column but the row numbers as wide as the screen asks
// and centred; the row-number column keeps the look it was given at start-up.
void resetFrame(GridModel& grid, int cols, int width, bool editable) {
    const int firstWidth = grid.colWidth(0);
    const Align firstAlign = grid.colAlign(0);
    grid.clear();
    grid.setEditable(editable);
    grid.setCols(cols);
    grid.setRows(EmptyTableRows);
    grid.setFixedRows(HeadingRows);
    grid.setColWidth(0, firstWidth);
    grid.setColAlign(0, firstAlign);
    for (int c = 1; c < cols; ++c) {
        grid.setColWidth(c, width);
        grid.setColAlign(c, Align::Centre);
    }
}

template <std::size_t N>
void writeHeadings(GridModel& grid, const std::array<const char16_t*, N>& top,
                   const std::array<const char16_t*, N>& second, int mergedDownTo,
                   std::initializer_list<int> alsoMergedDown = {}) {
    for (std::size_t c = 0; c < N; ++c) {
        grid.setText(0, int(c), QString::fromUtf16(top[c]));
        grid.setText(1, int(c), QString::fromUtf16(second[c]));
    }
    grid.setMergeRow(0, true);
    for (int c = 0; c <= mergedDownTo; ++c) grid.setMergeCol(c, true);
    for (const int c : alsoMergedDown) grid.setMergeCol(c, true);
    grid.setMergeMode(MergeMode::FixedOnly);
}

void numberEmptyRows(GridModel& grid) {
    for (int r = HeadingRows; r < grid.rows(); ++r) grid.setText(r, 0, QString::number(r - 1));
}

// A whole number with halves to the even neighbour, as loads of 10000 kN and more are shown.
QString wholeLoad(float load) {
    const auto whole = toInt32(load);
    return whole ? QString::number(*whole) : Dash;
}

// Loads with decimals only when some load has a fraction, fewer as the test's maximum load grows.
QString loadText(float load, bool decimals, float maxLoad) {
    if (!std::isfinite(load)) return Dash;
    if (decimals && maxLoad < 1000) return formatNumber(load, u"##0.00");
    if (decimals && maxLoad < 10000) return formatNumber(load, u"##0.0");
    return wholeLoad(load);
}

// A displacement at the standard's precision, always shown with two decimals.
QString readingText(float value, int standardCode) {
    if (!std::isfinite(value) || isPastAnyReading(value, standardCode)) return Dash;
    return formatNumber(RoundForStandard(value, standardCode), u"#0.00");
}

std::optional<float> numberIn(const QString& text) {
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}

bool gaugeInUse(const StoredTest& test, int gauge) {
    return test.ChannelEnabled[std::size_t(gauge)] == 1;
}

// The rows start their levels at cycle 1; in the colouring by loading and unloading the loading
// part ends with the first level at the test's maximum load. Taken from the stored rows, so that
// a load shown rounded still finds its level.
RowColourPlan horizontalColourPlan(const StoredTest& test, int rows, float maxLoad) {
    RowColourPlan plan;
    plan.rows.resize(std::size_t(rows));
    int level = -1;
    for (int n = 0; n < rows; ++n) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(n)];
        const bool start = row.Cycle == 1;
        plan.rows[std::size_t(n)].levelStart = start;
        if (!start) continue;
        ++level;
        if (!plan.maxLoadLevel && row.Load == maxLoad) plan.maxLoadLevel = level;
    }
    return plan;
}

} // namespace

QString horizontalReadingText(float value, int standardCode) {
    return readingText(value, standardCode);
}

void buildHorizontalRecordTable(const SessionParts& s, const TableContext& context,
                                GridModel& grid) {
    const StoredTest& test = s.test;
    const bool oil = test.RecordLayout == Layout::VrtOil;
    const int shift = oil ? 1 : 0;
    const int cols = 12 + shift;
    resetFrame(grid, cols, narrowColumnWidth(context.ScreenWidthPx), true);
    static constexpr std::array<const char16_t*, 4> gauges = {u"上表1", u"上表2", u"下表1",
                                                              u"下表2"};
    grid.setText(0, 0, QStringLiteral("序号"));
    grid.setText(0, 1, QStringLiteral("荷载(kN)"));
    if (oil) grid.setText(0, 2, QStringLiteral("油压"));
    grid.setText(0, 2 + shift, QStringLiteral("观测时间"));
    grid.setText(0, 3 + shift, QStringLiteral("循环数"));
    for (int c = 0; c <= 3 + shift; ++c) {
        grid.setText(1, c, grid.text(0, c));
        grid.setMergeCol(c, true);
    }
    for (int g = 0; g < 8; ++g) {
        const int c = 4 + shift + g;
        grid.setText(0, c, g < 4 ? QStringLiteral("加载位移(mm)") : QStringLiteral("卸载位移(mm)"));
        grid.setText(1, c, QString::fromUtf16(gauges[std::size_t(g % 4)]));
    }
    grid.setMergeRow(0, true);
    grid.setMergeMode(MergeMode::FixedOnly);
    numberEmptyRows(grid);
    if (!s.isOpen()) return;

    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    grid.setRows(rows + HeadingRows);
    grid.setEnabled(true);
    const bool decimals = s.derived.LoadDecimalsEdited;
    for (int n = 0; n < rows; ++n) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(n)];
        const int g = n + HeadingRows;
        grid.setText(g, 0, QString::number(n + 1));
        grid.setText(g, 1, loadText(row.Load, decimals, s.derived.MaxLoad));
        if (oil)
            grid.setText(g, 2,
                         std::isfinite(row.OilPressure) ? formatNumber(row.OilPressure, u"#0.00")
                                                        : Dash);
        grid.setText(g, 2 + shift, shownTimeText(row.Time));
        grid.setText(g, 3 + shift, QString::number(row.Cycle));
        for (int k = 0; k < 8; ++k)
            grid.setText(g, 4 + shift + k,
                         gaugeInUse(test, k % 4)
                             ? readingText(row.Gauges[std::size_t(k)], test.StandardCode)
                             : Dash);
    }
    if (rows < 1) return;
    paintRowColours(s.options.SettingsTable, horizontalColourPlan(test, rows, s.derived.MaxLoad),
                    grid);
}

void buildHorizontalLevelTable(const SessionParts& s, const TableContext& context,
                               GridModel& grid) {
    resetFrame(grid, 5, wideColumnWidth(context.ScreenWidthPx), false);
    writeHeadings<5>(grid, {u"序号", u"荷载(kN)", u"维持时间(min)", u"累计最大", u"累计最大"},
                     {u"序号", u"荷载(kN)", u"维持时间(min)", u"水平位移量", u"残余水平位移量"}, 2);
    if (!s.isOpen()) return;

    const std::vector<HorizontalLevelRow>& levels = s.derived.LevelSummarySP;
    const int code = s.test.StandardCode;
    grid.setRows(int(levels.size()) + HeadingRows);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const HorizontalLevelRow& level = levels[i];
        const int g = int(i) + HeadingRows;
        grid.setText(g, 0, QString::number(i + 1));
        grid.setText(g, 1, loadText(level.Load, s.derived.LoadHasDecimals, s.derived.MaxLoad));
        grid.setText(g, 2, level.Duration ? QString::number(*level.Duration) : Dash);
        for (int c = 3; c <= 4; ++c) {
            const auto value = numberIn(c == 3 ? level.LowerLoading : level.LowerUnloading);
            grid.setText(g, c,
                         value ? formatNumber(RoundForStandard(*value, code), u"##0.00") : Dash);
        }
    }
}

void buildHorizontalCycleTable(const SessionParts& s, const TableContext& context,
                               GridModel& grid) {
    resetFrame(grid, 12, narrowColumnWidth(context.ScreenWidthPx), false);
    writeHeadings<12>(grid,
                      {u"序号", u"荷载(kN)", u"观测时间", u"循环数", u"加载", u"加载", u"卸载",
                       u"卸载", u"水平位移(mm)", u"水平位移(mm)", u"加载上下表读数差", u"转角"},
                      {u"序号", u"荷载(kN)", u"观测时间", u"循环数", u"上表", u"下表", u"上表",
                       u"下表", u"加载", u"卸载", u"加载上下表读数差", u"转角"},
                      3, {10, 11});
    numberEmptyRows(grid);
    if (!s.isOpen()) return;

    const StoredTest& test = s.test;
    const int code = test.StandardCode;
    const bool upper = test.ChannelEnabled[0] != 0 || test.ChannelEnabled[1] != 0;
    const bool lower = test.ChannelEnabled[2] != 0 || test.ChannelEnabled[3] != 0;
    // The reader replaces a spacing of 0; a test put together otherwise still gets no division
    // by 0, and the view writes nothing back into the test.
    const int spacing = test.GaugeSpacingSP != 0 ? test.GaugeSpacingSP : 500;
    const int rows = std::clamp(test.RowCountSP, 0, int(test.AvgRecordTableSP.size()));
    grid.setRows(rows + HeadingRows);
    for (int i = 0; i < rows; ++i) {
        const RecordRowSP& row = test.AvgRecordTableSP[std::size_t(i)];
        const int g = i + HeadingRows;
        grid.setText(g, 0, QString::number(i + 1));
        grid.setText(g, 1,
                     s.derived.LoadHasDecimals
                         ? loadText(row.Load, true, s.derived.MaxLoad)
                         : (std::isfinite(row.Load) ? formatNumber(row.Load, u"##0") : Dash));
        grid.setText(g, 2, shownTimeText(row.Time));
        grid.setText(g, 3, QString::number(row.Cycle));
        for (int k = 0; k < 4; ++k) {
            const bool on = k % 2 == 0 ? upper : lower;
            grid.setText(g, 4 + k, on ? readingText(row.Gauges[std::size_t(k)], code) : Dash);
        }
        // The horizontal displacement is the lower gauges' reading, read back as shown.
        for (const auto& [from, to] : {std::pair{5, 8}, std::pair{7, 9}}) {
            const auto value = numberIn(grid.text(g, from));
            grid.setText(g, to, value ? readingText(*value, code) : QString());
        }
        if (upper && lower) {
            const auto up = numberIn(grid.text(g, 4));
            const auto down = numberIn(grid.text(g, 5));
            const auto difference =
                up && down ? numberIn(readingText(std::fabs(*up - *down), code)) : std::nullopt;
            grid.setText(g, 10, difference ? readingText(*difference, code) : Dash);
            // The angle over the gauges' spacing, with π as 3.14159 as the reports have it.
            grid.setText(g, 11,
                         difference ? formatNumber(std::atan(double(*difference) / spacing) *
                                                       180.0 / 3.14159,
                                                   u"#0.0")
                                    : Dash);
        } else {
            grid.setText(g, 10, Dash);
            grid.setText(g, 11, Dash);
        }
    }
}

void buildHorizontalTable(const SessionParts& s, const TableContext& context, int view,
                          GridModel& grid) {
    if (view == 1) buildHorizontalRecordTable(s, context, grid);
    if (view == 2) buildHorizontalCycleTable(s, context, grid);
    if (view == 3) buildHorizontalLevelTable(s, context, grid);
}

} // namespace vrt
