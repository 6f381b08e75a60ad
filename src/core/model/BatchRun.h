// A running batch export: the results of its files and the file being opened.
#pragma once

#include "core/model/BatchResultRow.h"

#include <QString>
#include <vector>

namespace vrt {

// A batch export: one row per file of the batch list (and one spare), the row of the file being
// opened, its path, and the number of files (0: no batch export running).
struct BatchRun {
    std::vector<BatchResultRow> BatchResults;
    int BatchIndex = 0;
    QString BatchFilePath;
    int BatchMode = 0;
};

} // namespace vrt
