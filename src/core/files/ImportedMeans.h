// The means a workbook of readings shows, held against those the import computes from its
// readings: the import takes readings, never means, so a mean the engineer edited in the
// workbook would otherwise go without a word.
#pragma once

#include "core/files/ImportColumns.h"

#include <QString>

namespace vrt {

struct SessionParts;

// What to tell of the workbook's means after `imported` was made from `book`: nothing when the
// sheet has no mean column or every mean it shows is that of its readings, as far as the sheet's
// decimals show it; else that the import computed the means afresh and which cells differ, each
// with its text and the mean the record table shows (at most ten named, the rest counted). A
// mean of a reading with no mean of its own (a level's first row, no gauge 1# to 4# in use) is
// named too; a cell that shows no number ("--", empty, a word) is passed over.
QString importedMeansNotice(const Workbook& book, const ImportColumns& from,
                            const SessionParts& imported);

} // namespace vrt
