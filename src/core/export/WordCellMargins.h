// The inner margins the document writers give a table's cells, narrowed where a word processor
// that lacks the report's font would otherwise break a cell's line that the composition kept.
#pragma once

#include "core/platform/DocumentSink.h"
#include "core/platform/ValueColumns.h"

#include <QString>
#include <vector>

namespace vrt {

// The inner margin of a cell on each side that both writers give a table: half of CellPadding.
inline constexpr int WordCellMargin = 40;

// The margin on each side, twips, that lets every line of every cell of `t` (owner: cellOwners)
// stand on one line in that face: WordCellMargin where it does, less where a line needs more of
// its cell, down to none. The composition measured the lines with 宋体 and the full margins;
// LibreOffice set a narrowed table's "-0.70" in two lines and the table grew past its page.
int wordCellMargin(const SinkTable& t, const std::vector<int>& owner);

} // namespace vrt
