// What the load-settlement table and the two summary tables share: column widths, the load and
// displacement texts, a fresh grid, the level results computed for a view, the dragged mark.
#pragma once

#include "core/model/Recompute.h"

#include "core/model/Settings.h"
#include "core/platform/GridModel.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace vrt {

struct SessionParts;
struct TableContext;
struct LevelSummaryRow;

// Kept in a namespace of their own: other table views have helpers of their own.
namespace leveltable {

// The text of a cell whose value does not exist or is no number.
extern const QString NoValue;

// Column width in twips for the screen width in pixels (six steps from 800 to above 1920).
int levelTableColumnWidth(int screenWidthPx);

// Loads carry decimals only in the ".vmk" and ".vrt" layouts and only when a level load has a
// fraction; then fewer decimals as the maximum load grows.
bool loadsShowDecimals(const SessionParts& s);
QString levelLoadText(const SessionParts& s, double load);

// A displacement rounded to the standard's precision and shown with it. Loads and
// displacements that are no finite number show NoValue.
QString displacementText(double value, int standardCode);

// The frame of a summary table: read-only, two heading rows, `rows` rows in all, columns 1 on
// as wide as the screen asks and centred. Column 0 keeps the width and alignment it had.
void resetSummaryGrid(GridModel& grid, int cols, int rows, int screenWidthPx);

// The settlement of the level, the cumulative settlement, the minutes the level was held (whole,
// halves to even) and the cumulative minutes, as the level tables show them.
std::array<QString, 4> levelValueTexts(const LevelSummaryRow& level, int standardCode);

// A level's load in whole percent of the maximum test load (halves to even); none without a
// maximum test load above 0.
std::optional<int> loadPercentOf(double load, double maxTestLoad);

// Four cells from `col` on: the texts of levelValueTexts.
void writeLevelValues(GridModel& grid, int row, int col, const LevelSummaryRow& level,
                      int standardCode);

// The two increments of the rows of a load-settlement view, row after row: the change since
// the previous row ("本次") and since the level began ("本级"), from the displacements as shown.
// A row whose displacement is no number shows "--" for both, and so does the change since it of
// the row after it; the change since the level began goes on from the rows that have one (a
// reading without a gauge reading keeps its row in its level).
class IncrementChain {
public:
    struct Increments {
        std::optional<double> row;
        std::optional<double> level;
    };
    explicit IncrementChain(int standardCode) : code_(standardCode) {}
    Increments next(std::optional<double> displacement, bool startsLevel);

private:
    int code_;
    bool first_ = true;
    bool awaitingLevel_ = false; // the level began at a row without a displacement
    std::optional<double> previous_, levelSoFar_;
    std::optional<double> lastKnown_ = 0.0; // the first row's changes are its displacement
};

// True when the test has no load-settlement row to show.
bool lacksLsRows(const SessionParts& s);

// The summary row of the dragged point: the s-lgt point's level on that curve, else the level
// of the Q-s or s-lgQ point.
int draggedLevel(const SessionParts& s, const TableContext& context);

// Makes a data cell current and shows it in red bold; a cell outside the data rows is left.
void markDraggedCell(GridModel& grid, int row, int col);

} // namespace leveltable
} // namespace vrt
