// Small tests for the load-settlement and summary tables, laid out row by row.
#pragma once

#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "support/QtPrinters.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

// Readable failures: texts as UTF-8.
namespace vrt::leveltests {

struct LsEntry {
    const char* minutes;
    float load;
    float displacement;
};

// An open test that holds load-settlement rows only (row 0 of the readings is the end mark),
// with the default options.
inline std::unique_ptr<Session> lsTest(std::initializer_list<LsEntry> rows) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    int k = 0;
    for (const LsEntry& e : rows) {
        RecordRow& r = s->test.RecordTable[k++];
        r.LsTime.setAscii(e.minutes);
        r.Values[Value::LsLoad] = e.load;
        r.Values[Value::LsDisplacement] = e.displacement;
    }
    s->test.LsRowCount = k;
    return s;
}

// One load-settlement row of 0 minutes per level: (load, cumulative displacement).
inline std::unique_ptr<Session> levelsTest(std::initializer_list<std::pair<float, float>> levels) {
    auto s = lsTest({});
    int k = 0;
    for (const auto& [load, displacement] : levels) {
        for (const char* minutes : {"0", "30"}) {
            RecordRow& r = s->test.RecordTable[k++];
            r.LsTime.setAscii(minutes);
            r.Values[Value::LsLoad] = load;
            r.Values[Value::LsDisplacement] = displacement;
        }
    }
    s->test.LsRowCount = k;
    return s;
}

// The texts of one grid row, columns 0 to cols() - 1.
inline std::vector<QString> rowTexts(const GridModel& grid, int row) {
    std::vector<QString> out;
    for (int c = 0; c < grid.cols(); ++c) out.push_back(grid.text(row, c));
    return out;
}

// The texts of one grid column from `firstRow` down.
inline std::vector<QString> columnTexts(const GridModel& grid, int col, int firstRow = 2) {
    std::vector<QString> out;
    for (int r = firstRow; r < grid.rows(); ++r) out.push_back(grid.text(r, col));
    return out;
}

using Texts = std::vector<QString>;

} // namespace vrt::leveltests
