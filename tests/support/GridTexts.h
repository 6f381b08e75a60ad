// The texts of a grid, row by row, for comparing what two table views show.
#pragma once

#include "core/platform/GridModel.h"

#include <QStringList>
#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<QStringList> gridTexts(const vrt::GridModel& grid) {
    std::vector<QStringList> out;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.cols(); ++c) row << grid.text(r, c);
        out.push_back(row);
    }
    return out;
}

// The data rows of a table view below its two heading rows, the named columns of each joined by
// blanks.
inline std::vector<std::string> gridLines(const vrt::GridModel& grid,
                                          std::initializer_list<int> columns) {
    std::vector<std::string> out;
    for (int r = 2; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c : columns) cells << grid.text(r, c);
        out.push_back(cells.join(u' ').toStdString());
    }
    return out;
}
