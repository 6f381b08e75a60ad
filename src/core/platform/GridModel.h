// The grid of the main window and of the dialogs as a plain model: cells with text, colours,
// bold and alignment, fixed rows and columns, merging of equal neighbouring cells, column
// widths in twips, the current cell and the top row. The window shows it through a Qt view.
#pragma once

#include "core/base/ShortText.h"
#include "core/platform/GridCellText.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vrt {

// A colour as the settings keep it: red in the low byte, then green, then blue.
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    static Colour fromValue(std::uint32_t value) {
        return {std::uint8_t(value & 0xff), std::uint8_t((value >> 8) & 0xff),
                std::uint8_t((value >> 16) & 0xff)};
    }
    std::uint32_t value() const { return r | (g << 8) | (b << 16); }
    bool operator==(const Colour&) const = default;
};
// The 16-colour palette by number (0 black, 12 red, 15 white, ...).
Colour paletteColour(int number);

enum class Align : std::uint8_t { General, Left, Centre, Right };

struct GridCell {
    CellText text;
    std::optional<Colour> background;
    std::optional<Colour> foreground;
    bool bold = false;
    std::optional<Align> align; // else the column's alignment
    // The text came from the engineer (typed, or worked out from what was typed) rather than
    // from the test: only such cells are read back into the test's numbers, so a value shown
    // rounded is never stored rounded.
    bool edited = false;
    // An edited clock time that a command moved (a re-timing) rather than one the engineer
    // typed: the reading keeps the status it was recorded with.
    bool moved = false;
    bool operator==(const GridCell&) const = default;
};

// How equal neighbouring cells merge: never; among the fixed cells only; or anywhere, but a
// cell joins its neighbour only where the cells above it (across) or to its left (down) are
// joined as well.
enum class MergeMode { Never, FixedOnly, Restricted };

struct GridSpan {
    int row, col, rowSpan, colSpan;
    bool operator==(const GridSpan&) const = default;
};

class GridModel {
public:
    void clear(); // no rows, no columns, every setting back to its start but the grid lines, the
                  // row height and the number of fixed columns

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n) { fixedRows_ = n; }
    void setFixedCols(int n) { fixedCols_ = n; }

    bool isCell(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }
    // Cells outside the grid read as empty and ignore writes, as the window's grid does.
    const GridCell& cell(int row, int col) const {
        return isCell(row, col) ? cells_[static_cast<std::size_t>(row) * cols_ + col] : emptyCell();
    }
    QString text(int row, int col) const { return cell(row, col).text.toString(); }
    // The text without a copy, valid until the cell is next written.
    QStringView textView(int row, int col) const { return cell(row, col).text.view(); }
    // A text shown from the test; the cell counts as not edited. A short text is copied into the
    // cell (see CellText), a longer QString shared: a table of a full test sets some 60,000 texts.
    void setText(int row, int col, QStringView text) { write(row, col, text, false); }
    void setText(int row, int col, const QString& text) { write(row, col, text, false); }
    void setText(int row, int col, const ShortText& text) { write(row, col, text, false); }
    // A text the engineer gave (or one worked out from it).
    void setEditedText(int row, int col, QStringView text) { write(row, col, text, true); }
    void setEditedText(int row, int col, const QString& text) { write(row, col, text, true); }
    bool edited(int row, int col) const { return cell(row, col).edited; }
    // A clock time a command moved: edited, and marked as moved. A cell the engineer typed keeps
    // counting as typed, the form the move gave it taken.
    void setMovedTime(int row, int col, const QString& text) {
        const bool typed = edited(row, col) && !moved(row, col);
        write(row, col, text, true);
        if (GridCell* c = at(row, col)) c->moved = !typed;
    }
    bool moved(int row, int col) const { return cell(row, col).moved; }
    // Inline, as the texts: a table's row colours are set cell by cell.
    void setBackground(int row, int col, std::optional<Colour> colour) {
        if (GridCell* c = at(row, col)) c->background = colour;
    }
    void setForeground(int row, int col, std::optional<Colour> colour) {
        if (GridCell* c = at(row, col)) c->foreground = colour;
    }
    void setBold(int row, int col, bool bold) {
        if (GridCell* c = at(row, col)) c->bold = bold;
    }
    void setCellAlign(int row, int col, std::optional<Align> align) {
        if (GridCell* c = at(row, col)) c->align = align;
    }

    int colWidth(int col) const; // twips; 0 for a column never sized
    void setColWidth(int col, int twips);
    Align colAlign(int col) const;
    void setColAlign(int col, Align align);
    int rowHeight(int row) const; // twips; 0 for the default height
    void setRowHeight(int row, int twips);
    void setDefaultRowHeight(int twips) { defaultRowHeight_ = twips; }
    int defaultRowHeight() const { return defaultRowHeight_; }

    void setMergeRow(int row, bool merge);
    void setMergeCol(int col, bool merge);
    void setMergeMode(MergeMode mode) { mergeMode_ = mode; }
    MergeMode mergeMode() const { return mergeMode_; }
    // The merged areas (more than one cell each), from the texts and merge settings as they are.
    std::vector<GridSpan> spans() const;

    void insertRow(int at); // an empty row before `at` (at == rows() appends)
    void removeRow(int at);

    bool editable() const { return editable_; }
    void setEditable(bool on) { editable_ = on; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    std::optional<Colour> gridLineColour() const { return gridLineColour_; } // none: the system's
    void setGridLineColour(std::optional<Colour> colour) { gridLineColour_ = colour; }

    int currentRow() const { return currentRow_; }
    int currentCol() const { return currentCol_; }
    void setCurrent(int row, int col) {
        currentRow_ = row;
        currentCol_ = col;
    }
    int topRow() const { return topRow_; }
    void setTopRow(int row) { topRow_ = row; }

private:
    static const GridCell& emptyCell();
    template <typename Text> void write(int row, int col, const Text& text, bool edited) {
        if (GridCell* c = at(row, col)) {
            c->text.assign(text);
            c->edited = edited;
            c->moved = false;
        }
    }
    GridCell* at(int row, int col) {
        return isCell(row, col) ? &cells_[static_cast<std::size_t>(row) * cols_ + col] : nullptr;
    }
    std::size_t usedCells() const { return static_cast<std::size_t>(rows_) * cols_; }
    bool mergesAcross(int row, int col) const; // (row, col) joins (row, col - 1)
    bool mergesDown(int row, int col) const;   // (row, col) joins (row - 1, col)

    int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
    // Row by row; past the grid's cells, blank ones kept from a larger grid before.
    std::vector<GridCell> cells_;
    std::vector<int> colWidths_, rowHeights_;
    std::vector<Align> colAligns_;
    std::vector<bool> mergeRows_, mergeCols_;
    MergeMode mergeMode_ = MergeMode::Never;
    int defaultRowHeight_ = 0;
    bool editable_ = false, enabled_ = true;
    std::optional<Colour> gridLineColour_;
    int currentRow_ = 0, currentCol_ = 0, topRow_ = 0;
};

} // namespace vrt
