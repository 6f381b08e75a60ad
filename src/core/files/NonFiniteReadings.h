// Readings of an opened test that are no finite number (NaN or infinity in a damaged or crafted
// file): the list of them, and the line the open's notice gives them. The tables show them as
// "--" and the averages leave them out; the notice tells the engineer which they are.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace vrt {

struct StoredTest;

class NonFiniteReadings {
public:
    // A reading of the record numbered `record` (from 1, as the record table numbers its rows)
    // in the column named `column` ("1# 位移", "荷载").
    void addRecord(int record, QStringView column);
    // A value of the load-settlement table's row numbered `row` (from 1).
    void addLoadSettlementRow(int row, QStringView column);

    int count() const { return count_; }
    // "文件 … 中有 N 个读数不是有效数值（…），显示为“--”，不计入平均值。", naming a few
    // records of a few columns whatever their number; empty when every reading is a number.
    QString notice(const QString& path) const;

private:
    // The readings of one column of one table, in the order they were listed.
    struct Column {
        bool loadSettlementRows = false;
        QString name;
        std::vector<int> numbers; // the first few only
        int count = 0;
    };
    void add(bool loadSettlementRows, int number, QStringView column);

    std::vector<Column> columns_;
    int count_ = 0;
};

// Lists the readings of ordinary reading records (the record table's loads, oil pressures, gauges
// in use and jack strokes, and the load-settlement rows) that are no finite number.
void listOrdinaryNonFiniteReadings(const StoredTest& test, NonFiniteReadings& out);

// The notice line for the readings of the opened test at `path` that are no finite number, as its
// family lists them (the ordinary records' list when the family keeps no records of its own);
// empty when there are none.
QString nonFiniteReadingsNotice(const QString& path, const StoredTest& test);

} // namespace vrt
