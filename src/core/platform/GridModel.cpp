// The grid model: cells, sizes, merging and insertion of rows.
#include "core/platform/GridModel.h"

#include <array>

namespace vrt {

namespace {

// A cell as a new grid has it.
void blank(GridCell& cell) {
    cell.text.clear();
    cell.background.reset();
    cell.foreground.reset();
    cell.bold = false;
    cell.align.reset();
    cell.edited = false;
}

} // namespace

Colour paletteColour(int number) {
    static constexpr std::array<std::array<std::uint8_t, 3>, 16> palette{{
        {0, 0, 0},
        {0, 0, 128},
        {0, 128, 0},
        {0, 128, 128},
        {128, 0, 0},
        {128, 0, 128},
        {128, 128, 0},
        {192, 192, 192},
        {128, 128, 128},
        {0, 0, 255},
        {0, 255, 0},
        {0, 255, 255},
        {255, 0, 0},
        {255, 0, 255},
        {255, 255, 0},
        {255, 255, 255},
    }};
    const auto& c = palette[static_cast<std::size_t>(number & 15)];
    return {c[0], c[1], c[2]};
}

void GridModel::clear() {
    // The contents go; the grid itself stays: its lines, its row height and its fixed columns
    // (the row numbers, fixed once at start-up for every table the grid shows). The cells stay
    // too, made blank, for the next table, and so does the room of the sizes and merge flags:
    // freeing a full test's cells and making them again was a sixth of building its record table.
    for (std::size_t i = 0, used = usedCells(); i < used; ++i) blank(cells_[i]);
    rows_ = cols_ = fixedRows_ = 0;
    colWidths_.clear();
    rowHeights_.clear();
    colAligns_.clear();
    mergeRows_.clear();
    mergeCols_.clear();
    mergeMode_ = MergeMode::Never;
    editable_ = false;
    enabled_ = true;
    currentRow_ = currentCol_ = topRow_ = 0;
}

void GridModel::setRows(int n) {
    n = std::max(0, n);
    const std::size_t used = usedCells(), wanted = static_cast<std::size_t>(n) * cols_;
    // Cells past the grid are blank: those of removed rows become so.
    for (std::size_t i = wanted; i < used; ++i) blank(cells_[i]);
    if (cells_.size() < wanted) cells_.resize(wanted);
    rowHeights_.resize(n, 0);
    mergeRows_.resize(n, false);
    rows_ = n;
}

void GridModel::setCols(int n) {
    n = std::max(0, n);
    if (rows_ == 0) {
        // No cell to move: the blank ones kept serve the new width.
        colWidths_.resize(n, 0);
        colAligns_.resize(n, Align::General);
        mergeCols_.resize(n, false);
        cols_ = n;
        return;
    }
    std::vector<GridCell> cells(static_cast<std::size_t>(rows_) * n);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < std::min(n, cols_); ++c)
            cells[static_cast<std::size_t>(r) * n + c] =
                std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
    cells_ = std::move(cells);
    colWidths_.resize(n, 0);
    colAligns_.resize(n, Align::General);
    mergeCols_.resize(n, false);
    cols_ = n;
}

const GridCell& GridModel::emptyCell() {
    static const GridCell empty;
    return empty;
}

int GridModel::colWidth(int col) const {
    return col >= 0 && col < cols_ ? colWidths_[col] : 0;
}
void GridModel::setColWidth(int col, int twips) {
    if (col >= 0 && col < cols_) colWidths_[col] = twips;
}
Align GridModel::colAlign(int col) const {
    return col >= 0 && col < cols_ ? colAligns_[col] : Align::General;
}
void GridModel::setColAlign(int col, Align align) {
    if (col >= 0 && col < cols_) colAligns_[col] = align;
}
int GridModel::rowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowHeights_[row] : 0;
}
void GridModel::setRowHeight(int row, int twips) {
    if (row >= 0 && row < rows_) rowHeights_[row] = twips;
}
void GridModel::setMergeRow(int row, bool merge) {
    if (row >= 0 && row < rows_) mergeRows_[row] = merge;
}
void GridModel::setMergeCol(int col, bool merge) {
    if (col >= 0 && col < cols_) mergeCols_[col] = merge;
}

void GridModel::insertRow(int at) {
    if (at < 0 || at > rows_) return;
    const auto offset = static_cast<std::ptrdiff_t>(at) * cols_;
    cells_.insert(cells_.begin() + offset, static_cast<std::size_t>(cols_), GridCell{});
    rowHeights_.insert(rowHeights_.begin() + at, 0);
    mergeRows_.insert(mergeRows_.begin() + at, false);
    ++rows_;
}

void GridModel::removeRow(int at) {
    if (at < 0 || at >= rows_) return;
    const auto offset = static_cast<std::ptrdiff_t>(at) * cols_;
    cells_.erase(cells_.begin() + offset, cells_.begin() + offset + cols_);
    rowHeights_.erase(rowHeights_.begin() + at);
    mergeRows_.erase(mergeRows_.begin() + at);
    --rows_;
}

bool GridModel::mergesAcross(int row, int col) const {
    if (mergeMode_ == MergeMode::Never || !isCell(row, col) || col == 0 || !mergeRows_[row])
        return false;
    const CellText& t = cell(row, col).text;
    if (t.isEmpty() || !(t == cell(row, col - 1).text)) return false;
    if (mergeMode_ == MergeMode::FixedOnly) return row < fixedRows_ || (col < fixedCols_);
    return row == 0 || mergesAcross(row - 1, col);
}

bool GridModel::mergesDown(int row, int col) const {
    if (mergeMode_ == MergeMode::Never || !isCell(row, col) || row == 0 || !mergeCols_[col])
        return false;
    const CellText& t = cell(row, col).text;
    if (t.isEmpty() || !(t == cell(row - 1, col).text)) return false;
    if (mergeMode_ == MergeMode::FixedOnly) return row < fixedRows_ || col < fixedCols_;
    return col == 0 || mergesDown(row, col - 1);
}

std::vector<GridSpan> GridModel::spans() const {
    std::vector<GridSpan> out;
    std::vector<bool> taken(static_cast<std::size_t>(rows_) * cols_, false);
    // True when row r holds a run of exactly columns c .. c + w - 1.
    auto runIs = [&](int r, int c, int w) {
        if (mergesAcross(r, c) || mergesAcross(r, c + w)) return false;
        for (int j = 1; j < w; ++j)
            if (!mergesAcross(r, c + j)) return false;
        return true;
    };
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            if (taken[static_cast<std::size_t>(r) * cols_ + c]) continue;
            int w = 1;
            while (mergesAcross(r, c + w)) ++w;
            int h = 1;
            for (;; ++h) {
                const int next = r + h;
                if (next >= rows_ || !runIs(next, c, w)) break;
                bool down = true;
                for (int j = 0; j < w && down; ++j) down = mergesDown(next, c + j);
                if (!down) break;
            }
            for (int i = 0; i < h; ++i)
                for (int j = 0; j < w; ++j)
                    taken[static_cast<std::size_t>(r + i) * cols_ + c + j] = true;
            if (w * h > 1) out.push_back({r, c, h, w});
        }
    return out;
}

} // namespace vrt
