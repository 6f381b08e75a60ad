// The inner margins the document writers give a table's cells, narrowed where a word processor
// that lacks the report's font would otherwise break a cell's line that the composition kept,
// and the smaller type of the cells whose lines no margin can keep.
#pragma once

#include "core/platform/DocumentSink.h"
#include "core/platform/ValueColumns.h"

#include <QString>
#include <unordered_map>
#include <vector>

namespace vrt {

// The inner margin of a cell on each side that both writers give a table: half of CellPadding.
inline constexpr int WordCellMargin = 40;

// What both writers give the cells of a table: one margin on each side, twips, that lets every
// line the composition kept on one line stand on one line in the substitute face (WordCellMargin
// where it does, less where a line needs more of its cell, down to none), and a smaller type, in
// half points, for the cells whose lines are wider than their cell even without margins ("位移10"
// fitted to 9.5 points in a column of 602 twips takes 660 in LibreOffice). The composition
// measured the lines with 宋体 and the full margins; LibreOffice set such a cell in two lines,
// its row grew and the page's last row went onto a page of its own.
struct WordCellFit {
    int margin = WordCellMargin;
    std::unordered_map<std::size_t, double> smaller; // cell -> points
    // The size a cell's text is written at: the smaller one, else its own (fitted), else none.
    double ownPoints(const SinkTable& t, std::size_t cell) const {
        const auto it = smaller.find(cell);
        return it != smaller.end() ? it->second : t.ownFontSize(cell);
    }
    bool isSmaller(std::size_t cell) const { return smaller.count(cell) > 0; }
};

// The largest size, in half points from `points` down to MinimumCellPoints, at which every line
// of `text` (a line break ends each) is no wider than `room` twips in the substitute face
// (wordLineWidth): the size a word processor without 宋体 keeps the composed lines of a
// paragraph at. "…最大回弹量: 0.21 mm   回弹率: 14.89%" fitted the page in 宋体 and LibreOffice
// broke it again between "回弹" and "率".
double wordLinePoints(const QString& text, double room, double points);

// owner: cellOwners(t).
WordCellFit wordCellFit(const SinkTable& t, const std::vector<int>& owner);

inline int wordCellMargin(const SinkTable& t, const std::vector<int>& owner) {
    return wordCellFit(t, owner).margin;
}

} // namespace vrt
