// A test without readings shown in its load-settlement view, for the insert and delete tests.
#pragma once

#include "RecordTestFixture.h"

#include "core/model/Recompute.h"
#include "core/tables/LoadSettlementTable.h"

#include <QStringList>
#include <vector>

namespace vrt::lsview {

struct LsLevel {
    float load;
    QStringList minutes;
};

// A test without readings shown in its load-settlement view; every row's displacement is its
// row index plus a quarter, so that moved rows can be recognised.
struct LsView {
    LsView(const std::vector<LsLevel>& levels, int code = 5) : t({}) {
        Session& s = *t.s;
        s.test.StandardCode = code;
        s.test.LoadStep = 100;
        s.test.LoadReadIntervals = {5, 10, 15, 15, 15, 30, 30};
        s.test.UnloadReadIntervals = {15, 15, 30, 30, 30, 60, 45};
        s.view.TableView = 2;
        int r = 0;
        for (const LsLevel& lv : levels)
            for (const QString& m : lv.minutes) {
                RecordRow& row = s.test.RecordTable[r];
                row.LsTime.setAscii(m.toStdString());
                row.Values[Value::LsLoad] = lv.load;
                row.Values[Value::LsDisplacement] = float(r) + 0.25f;
                ++r;
            }
        s.test.LsRowCount = r;
        s.test.RecordTable[r].LsTime.setAscii(LsEndMark);
        recompute(s);
        buildLoadSettlementTable(s, {}, t.grid);
    }
    QStringList column(int col) const {
        QStringList out;
        for (int g = 2; g < t.grid.rows(); ++g) out << t.grid.text(g, col);
        return out;
    }
    QStringList storedMinutes() const {
        QStringList out;
        for (int r = 0; r < t.s->test.LsRowCount; ++r)
            out << t.s->test.RecordTable[r].LsTime.text();
        return out;
    }
    float stored(int r, int value) const { return t.s->test.RecordTable[r].Values[value]; }
    recordtests::RecordTest t;
};

// One level of `rows` rows: "0", then 5-minute readings.
inline QStringList levelMinutes(int rows) {
    QStringList out{QStringLiteral("0")};
    while (out.size() < rows) out << QString::number(5 * out.size());
    return out;
}

} // namespace vrt::lsview
