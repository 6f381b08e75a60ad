// The texts of a grid, row by row, for comparing what two table views show.
#pragma once

#include "core/platform/GridModel.h"

#include <QStringList>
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
