// What the load-settlement and summary tables share.
#include "core/tables/LevelTableCommon.h"

#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/LoadText.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/TableContext.h"

#include <cmath>

namespace vrt::leveltable {

const QString NoValue = QStringLiteral("--");

namespace {
// Level loads are already converted to pressures by the level walk.
constexpr LoadTextPolicy LevelLoads{LoadTextPolicy::DecimalsFlag::Levels, true, false};
} // namespace

// Each bound belongs to the narrower step: 1280 pixels give 1300 twips, 1281 give 1450.
int levelTableColumnWidth(int screenWidthPx) {
    if (screenWidthPx <= 800) return 950;
    if (screenWidthPx <= 1024) return 1150;
    if (screenWidthPx <= 1280) return 1300;
    if (screenWidthPx <= 1440) return 1450;
    if (screenWidthPx <= 1920) return 1550;
    return 1650;
}

void resetSummaryGrid(GridModel& grid, int cols, int rows, int screenWidthPx) {
    // Column 0's width and alignment are read before the grid is cleared and written back once the
    // columns are set up again.
    const int firstWidth = grid.colWidth(0);
    const Align firstAlign = grid.colAlign(0);
    grid.clear();
    grid.setEditable(false);
    grid.setCols(cols);
    grid.setRows(rows);
    grid.setFixedRows(2);
    grid.setColWidth(0, firstWidth);
    grid.setColAlign(0, firstAlign);
    const int width = levelTableColumnWidth(screenWidthPx);
    // Starts at 1 so that the restored column 0 is not overwritten.
    for (int c = 1; c < cols; ++c) {
        grid.setColWidth(c, width);
        grid.setColAlign(c, Align::Centre);
    }
}

std::array<QString, 4> levelValueTexts(const LevelSummaryRow& level, int standardCode) {
    // The held time becomes a whole number, and one that cannot be converted shows NoValue; the
    // cumulative time keeps its fraction.
    const auto minutes = toInt32(level.Duration);
    return {displacementText(level.LevelSettlement, standardCode),
            displacementText(level.CumulativeSettlement, standardCode),
            minutes ? QString::number(*minutes) : NoValue, doubleText(level.CumulativeDuration)};
}

std::optional<int> loadPercentOf(double load, double maxTestLoad) {
    // Written as a negated comparison so that a maximum that is NaN is refused along with zero and
    // negative ones.
    if (!(maxTestLoad > 0)) return std::nullopt;
    // Halves go to the even neighbour: 150 of 400 is 37.5 and gives 38, 50 of 400 is 12.5 and
    // gives 12.
    return toInt32(static_cast<float>(load) * 100.0 / maxTestLoad);
}

void writeLevelValues(GridModel& grid, int row, int col, const LevelSummaryRow& level,
                      int standardCode) {
    const std::array<QString, 4> texts = levelValueTexts(level, standardCode);
    // Fills `col` to `col + 3` in the order of levelValueTexts, so reordering that array moves the
    // columns of the tables.
    for (int i = 0; i < 4; ++i) grid.setText(row, col + i, texts[static_cast<std::size_t>(i)]);
}

bool loadsShowDecimals(const SessionParts& s) {
    return loadTextFormat(s, LevelLoads).decimals;
}

QString levelLoadText(const SessionParts& s, double load) {
    // Narrowed to single before both the finite test and the formatting, so the text comes from
    // the same value that was tested.
    const auto single = static_cast<float>(load);
    if (!std::isfinite(single)) return NoValue;
    const LoadTextFormat format = loadTextFormat(s, LevelLoads);
    return format.decimals ? loadText(single, format) : formatNumber(single, u"##0");
}

QString displacementText(double value, int standardCode) {
    // The limit is tested on the value before rounding, and a value past it shows the same mark as
    // a missing one.
    if (!std::isfinite(static_cast<float>(value)) ||
        isPastAnyReading(static_cast<float>(value), standardCode))
        return NoValue;
    return FormatSettlement(RoundForStandard(static_cast<float>(value), standardCode),
                            standardCode);
}

// Must be called once per row in table order, since each call updates the state for the next.
// Displacements 1.00 (start), 1.50, none, 2.10 give row changes 1.00, 0.50, none, none and level
// changes 1.00, 1.50, none, 2.10. A new level at 3.00 then gives 0.90 for both.
IncrementChain::Increments IncrementChain::next(std::optional<double> d, bool startsLevel) {
    std::optional<double> change, sinceKnown; // since the row before; since the last one with one
    // The first row always opens a level, whatever the caller passes.
    if (first_) {
        change = sinceKnown = d;
        startsLevel = true;
        first_ = false;
    } else {
        // Each difference is rounded to the standard's precision before use, which drops the float
        // residue of the subtraction.
        if (d && previous_) change = RoundForStandard(static_cast<float>(*d - *previous_), code_);
        if (d && lastKnown_)
            sinceKnown = RoundForStandard(static_cast<float>(*d - *lastKnown_), code_);
    }
    // A level counts from the last displacement before it, the first of its rows with one taking
    // the place of a level start without one; a row without one in between is passed over.
    if (startsLevel) {
        // Without a displacement here the level total stays empty and the next row that has one
        // sets it. If this is the very first row, that later row counts from the initial 0.
        levelSoFar_ = sinceKnown;
        awaitingLevel_ = !d;
    } else if (d && awaitingLevel_) {
        levelSoFar_ = sinceKnown;
        awaitingLevel_ = false;
    } else if (d && sinceKnown && levelSoFar_) {
        // Adds up rounded steps instead of subtracting the level's base, so the total agrees with
        // the increments it is made of.
        levelSoFar_ = RoundForStandard(static_cast<float>(*sinceKnown + *levelSoFar_), code_);
    } else if (d) {
        levelSoFar_.reset();
    }
    // `previous_` takes over a missing value too, which blanks the next row's change; `lastKnown_`
    // skips it, so the level total can carry on across the gap.
    previous_ = d;
    if (d) lastKnown_ = d;
    // A row without a displacement shows no level change, but the running total is kept for the
    // rows after it.
    return {change, d ? levelSoFar_ : std::nullopt};
}

bool lacksLsRows(const SessionParts& s) {
    // An end mark in the first row means an empty table even if the row count is above zero.
    return s.test.LsRowCount <= 0 || s.test.RecordTable[0].LsTime.is(LsEndMark);
}

int draggedLevel(const SessionParts& s, const TableContext& context) {
    return s.view.CurveView == 3 ? context.DragLevel : context.DragLevelSaved;
}

void markDraggedCell(GridModel& grid, int row, int col) {
    // Heading rows and cells outside the grid are dropped before the current cell is touched, so a
    // dragged level without a row leaves the selection as it was.
    if (row < grid.fixedRows() || !grid.isCell(row, col)) return;
    grid.setCurrent(row, col);
    grid.setForeground(row, col, Colour::fromValue(255));
    grid.setBold(row, col, true);
}

} // namespace vrt::leveltable
