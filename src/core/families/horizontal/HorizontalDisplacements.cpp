// The displacement commands of a horizontal test: the readings of every row turned in sign in
// the test itself, and the correction of one gauge column of the record table over a range of
// rows through the correction dialog's settings.
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/families/horizontal/HorizontalRowCommands.h"

#include "core/app/CommandResult.h"
#include "core/base/VbNumber.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/DisplacementCorrection.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vrt {

namespace displacements {

constexpr int HeadingRows = 2;
constexpr int RecordView = 1;
constexpr int GaugesPerRow = 8;

struct GaugeColumns {
    int cycle = 3;
    int firstGauge = 4;
};

GaugeColumns gaugeColumnsOf(const StoredTest& test) {
    if (test.RecordLayout == Layout::VrtOil) return {4, 5};
    return {};
}

bool cycleReads(const GridModel& grid, int row, const GaugeColumns& cols, char16_t cycle) {
    const QString text = grid.text(row, cols.cycle);
    return text.size() == 1 && text[0] == QChar(cycle);
}

// The rows of the current level: forward up to the next level's first row; backward the
// current row and the rows above it up to the level's first row, but not past a row that ends
// a level (cycle 5). Stopping at the first row keeps a level that does not run to cycle 5 from
// taking in the levels above it.
std::vector<int> levelRowsAround(const GridModel& grid, int current, const GaugeColumns& cols) {
    std::vector<int> rows;
    const int last = grid.rows() - 1;
    if (current < HeadingRows || current > last) return rows;
    for (int r = current + 1; r <= last && !cycleReads(grid, r, cols, u'1'); ++r) rows.push_back(r);
    rows.push_back(current);
    if (cycleReads(grid, current, cols, u'1')) return rows;
    for (int r = current - 1; r >= HeadingRows && !cycleReads(grid, r, cols, u'5'); --r) {
        rows.push_back(r);
        if (cycleReads(grid, r, cols, u'1')) break;
    }
    return rows;
}

std::vector<int> rowsInScope(const GridModel& grid, CorrectionScope scope, int current,
                             const GaugeColumns& cols) {
    if (scope == CorrectionScope::Level) return levelRowsAround(grid, current, cols);
    return correctionSpanRows(scope, current, HeadingRows, grid.rows() - 1);
}

// Zero keeps its bytes: a reversed file holds no "-0".
bool negated(float& v) {
    if (v == 0) return false;
    v = -v;
    return true;
}

CommandResult changedReadings(Session& s) {
    return horizontalRowsChanged(s);
}

} // namespace displacements

CommandResult reverseHorizontalDisplacements(Session& s, const GridModel& grid) {
    using namespace displacements;
    if (!s.isOpen() || grid.rows() < HeadingRows + 1) return {};
    StoredTest& test = s.test;
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()) - 1);
    bool changed = false;
    for (int r = 0; r < rows; ++r) {
        RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        if (row.Time.is("11111")) break;
        // The gauges out of use turn as well: switched on again, they read as the others do.
        for (float& v : row.Gauges) changed = negated(v) || changed;
    }
    if (!changed) return {};
    // The record table is shown afterwards, whichever table was.
    const bool fromRecordTable = s.view.TableView == RecordView;
    CommandResult out = changedReadings(s);
    out.table = RecordView;
    out.gridPosition =
        GridPosition{fromRecordTable ? grid.topRow() : 0, grid.currentRow(), grid.currentCol()};
    return out;
}

CommandResult correctHorizontalDisplacements(Session& s, GridModel& grid, int mouseColumn,
                                             const DisplacementCorrection& c) {
    using namespace displacements;
    if (!s.isOpen() || s.view.TableView != RecordView) return {};
    const GaugeColumns cols = gaugeColumnsOf(s.test);
    if (mouseColumn < cols.firstGauge || mouseColumn >= cols.firstGauge + GaugesPerRow ||
        mouseColumn >= grid.cols())
        return CommandResult::told(QString::fromUtf16(CorrectionTitle),
                                   QStringLiteral("不可修改当前列数据！"), Icon::None);
    if (c.scope == CorrectionScope::None)
        return CommandResult::note(QStringLiteral("没有选择修正范围，数据没有修改。"));
    if (c.multiply && c.value == 0) // the dialog refuses it; a caller may not
        return CommandResult::told(QString::fromUtf16(CorrectionTitle),
                                   QStringLiteral("系数不能为0！乘以0会清除所选的位移数据。"),
                                   Icon::Exclamation);

    int changes = 0;
    for (const int row : rowsInScope(grid, c.scope, grid.currentRow(), cols)) {
        const QString old = grid.text(row, mouseColumn);
        const std::optional<double> t = toNumber(old.trimmed());
        if (!t) continue; // "--" of a gauge out of use, empty cells
        const float value = static_cast<float>(c.value);
        float v = c.multiply ? static_cast<float>(*t) * value : static_cast<float>(*t) + value;
        if (!std::isfinite(v)) continue;
        v = RoundForStandard(v, s.test.StandardCode);
        const QString text = formatNumber(v, u"##0.00");
        if (text == old) continue;
        grid.setEditedText(row, mouseColumn, text);
        ++changes;
    }
    if (changes == 0) return CommandResult::note(QStringLiteral("修正后数据没有变化。"));
    // Only the corrected cells are read back: the others keep the test's full precision.
    storeHorizontalGrid(s.test, grid);
    CommandResult out = changedReadings(s);
    out.keepGridPosition = true;
    return out;
}

} // namespace vrt
