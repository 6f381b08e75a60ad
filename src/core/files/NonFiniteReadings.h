// Readings of an opened test that are no finite number (NaN or infinity in a damaged or crafted
// file), or displacements past any reading a gauge gives (1e30 mm): the lists of them, and the
// lines the open's notice gives them. The tables show them as "--" and the averages leave them
// out; the notice tells the engineer which they are.
#pragma once

#include <QString>
#include <QStringList>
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
    // The same of a displacement reading past any a gauge gives (isPastAnyReading): a number,
    // but none a gauge can have read, shown and averaged as one that is no number.
    void addPastRangeRecord(int record, QStringView column);
    void addPastRangeLoadSettlementRow(int row, QStringView column);
    // A displacement reading of the record, named as no number or as past any reading, or not
    // at all when it is neither.
    void checkReading(float value, int record, QStringView column, int standardCode);

    // A reading none of whose gauges that give its displacement has a reading the means hold (each
    // no number or past any reading): it keeps its time and its place in its level, with no
    // displacement.
    void addGaugelessRecord(int record);

    // The readings are named by the record table's rows, where a row is no record of the file
    // (a horizontal test's pairs of records): "数据表第 12 行的…".
    void nameTableRows() { noNumber_.tableRows = pastRange_.tableRows = true; }

    int count() const { return noNumber_.count; }
    int pastRangeCount() const { return pastRange_.count; }
    // "文件 … 中有 N 个读数不是有效数值（…），显示为“--”，不计入平均值。", naming a few
    // records of a few columns whatever their number; empty when every reading is a number.
    QString notice(const QString& path) const;
    // "文件 … 中有 N 个位移读数超出位移计的读数范围（…），…", the same way; empty without any.
    QString pastRangeNotice(const QString& path) const;
    // "文件 … 中第 5、9 条记录的读数没有一个可用的位移读数：这些读数保留其时间，…", what becomes of
    // readings without a displacement, a few named and the rest counted; empty without any.
    QString gaugelessNotice(const QString& path) const;

private:
    // The readings of one column of one table, in the order they were listed.
    struct Column {
        bool loadSettlementRows = false;
        QString name;
        std::vector<int> numbers; // the first few only
        int count = 0;
    };
    struct Tally {
        std::vector<Column> columns;
        int count = 0;
        bool tableRows = false;
        void add(bool loadSettlementRows, int number, QStringView column);
        QString named() const; // "第 12、13 条记录的 1# 位移；…"
    };

    Tally noNumber_;
    Tally pastRange_;
    Column gaugeless_;
};

// Lists the readings of ordinary reading records (the record table's loads, oil pressures, gauges
// in use and jack strokes, and the load-settlement rows) that are no finite number, and the
// readings whose gauges give no settlement.
void listOrdinaryNonFiniteReadings(const StoredTest& test, NonFiniteReadings& out);

// The notice lines for the readings of the opened test at `path` that are no finite number, for
// its displacement readings past any a gauge gives, and for its readings left without a
// displacement by them, as its family lists them (the ordinary records' list when the family
// keeps no records of its own); empty when there are none.
QStringList nonFiniteReadingsNotice(const QString& path, const StoredTest& test);

} // namespace vrt
