// The readings of an opened test that are no finite number, and the open's notice of them.
#include "core/files/NonFiniteReadings.h"

#include "core/family/Family.h"
#include "core/model/BlankRecords.h"
#include "core/model/DataKinds.h"
#include "core/model/GaugeAverage.h"
#include "core/model/LevelWalk.h"
#include "core/model/StoredTest.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vrt {

namespace {

// A file may hold thousands of them: the notice names this many records of a column and this
// many columns, and counts the rest.
constexpr std::size_t NamedRecords = 3;
constexpr std::size_t NamedColumns = 3;

QString numbersText(const std::vector<int>& numbers) {
    QStringList texts;
    for (const int n : numbers) texts << QString::number(n);
    return texts.join(u'、');
}

// A blank sets a column named from its number ("1# 位移") apart from the Chinese before it.
QString spaced(const QString& name) {
    return !name.isEmpty() && name.front().unicode() < 0x80 ? u' ' + name : name;
}

} // namespace

void NonFiniteReadings::Tally::add(bool loadSettlementRows, int number, QStringView column) {
    ++count;
    auto it = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
        return c.loadSettlementRows == loadSettlementRows && c.name == column;
    });
    if (it == columns.end()) {
        columns.push_back({loadSettlementRows, column.toString(), {}, 0});
        it = columns.end() - 1;
    }
    ++it->count;
    if (it->numbers.size() < NamedRecords) it->numbers.push_back(number);
}

QString NonFiniteReadings::Tally::named() const {
    QStringList named;
    for (std::size_t i = 0; i < std::min(columns.size(), NamedColumns); ++i) {
        const Column& c = columns[i];
        // "第 12、13 条记录的 1# 位移"; past the few named, "第 12、13、14 等 250 条记录的 …".
        QString numbers = numbersText(c.numbers);
        if (c.count > int(c.numbers.size())) numbers += QStringLiteral(" 等 %1").arg(c.count);
        named << (c.loadSettlementRows
                      ? QStringLiteral("荷载沉降表第 %1 行的%2").arg(numbers, c.name)
                      : (tableRows ? QStringLiteral("数据表第 %1 行的%2")
                                   : QStringLiteral("第 %1 条记录的%2"))
                            .arg(numbers, spaced(c.name)));
    }
    if (columns.size() > NamedColumns) named << QStringLiteral("…");
    return named.join(u'；');
}

void NonFiniteReadings::addRecord(int record, QStringView column) {
    noNumber_.add(false, record, column);
}

void NonFiniteReadings::addLoadSettlementRow(int row, QStringView column) {
    noNumber_.add(true, row, column);
}

void NonFiniteReadings::addPastRangeRecord(int record, QStringView column) {
    pastRange_.add(false, record, column);
}

void NonFiniteReadings::addPastRangeLoadSettlementRow(int row, QStringView column) {
    pastRange_.add(true, row, column);
}

void NonFiniteReadings::addGaugelessRecord(int record) {
    ++gaugeless_.count;
    if (gaugeless_.numbers.size() < NamedRecords) gaugeless_.numbers.push_back(record);
}

void NonFiniteReadings::checkReading(float value, int record, QStringView column,
                                     int standardCode) {
    if (!std::isfinite(value))
        addRecord(record, column);
    else if (isPastAnyReading(value, standardCode))
        addPastRangeRecord(record, column);
}

QString NonFiniteReadings::notice(const QString& path) const {
    if (noNumber_.count == 0) return {};
    return QStringLiteral("文件 %1 中有 %2 个读数不是有效数值（%3），显示为“--”，不计入平均值。")
        .arg(path)
        .arg(noNumber_.count)
        .arg(noNumber_.named());
}

QString NonFiniteReadings::pastRangeNotice(const QString& path) const {
    if (pastRange_.count == 0) return {};
    return QStringLiteral("文件 %1 中有 %2 个位移读数超出位移计可能的读数（%3），显示为“--”，"
                          "不计入平均值。")
        .arg(path)
        .arg(pastRange_.count)
        .arg(pastRange_.named());
}

QString NonFiniteReadings::gaugelessNotice(const QString& path) const {
    if (gaugeless_.count == 0) return {};
    QString numbers = numbersText(gaugeless_.numbers);
    if (gaugeless_.count > int(gaugeless_.numbers.size()))
        numbers += QStringLiteral(" 等 %1").arg(gaugeless_.count);
    // What the level walk makes of them: the reading was taken at its time, so the level is held
    // as its readings say, and the level's displacement is that of its last reading that has one.
    return QStringLiteral("文件 %1 中%2%3的读数没有一个可用的位移读数：这些读数保留其时间，各级历时"
                          "照常计算；其位移显示为“--”，不计入平均值，所在级的位移取该级最后一个"
                          "有位移的读数。")
        .arg(path, noNumber_.tableRows ? QStringLiteral("数据表") : QString(),
             (noNumber_.tableRows ? QStringLiteral("第 %1 行") : QStringLiteral("第 %1 条记录"))
                 .arg(numbers));
}

namespace {

// 1 for a value that is no finite number or 2^17 or more in magnitude, as every value past any
// reading a gauge gives is. A single is no finite number when its exponent bits are all set, and
// that large from an exponent of 144 on: tested on the bits, values are looked at side by side
// rather than one comparison after another.
std::uint32_t notWellInside(float v) {
    constexpr std::uint32_t Exponent = 0x7f800000;
    constexpr std::uint32_t Large = (127u + 17u) << 23;
    return std::uint32_t((std::bit_cast<std::uint32_t>(v) & Exponent) >= Large);
}

// True when every value of the rows is a finite number well inside the readings a gauge gives,
// as nearly every file's are: then no column need be looked at one by one.
bool allFinite(const RowTable& t, int rows) {
    std::uint32_t bad = 0;
    for (int r = 0; r < rows; ++r)
        for (const float v : t[r].Values) bad |= notWellInside(v);
    return bad == 0;
}

} // namespace

void listOrdinaryNonFiniteReadings(const StoredTest& test, NonFiniteReadings& out) {
    const RowTable& t = test.RecordTable;
    const int readingLimit = std::clamp(test.ReadingCount, 0, RowTable::RowCount);
    const int lsLimit = std::clamp(test.LsRowCount, 0, RowTable::RowCount);
    // The end marks lie within the counts: rows all finite up to the counts need no search for
    // them, which nearly every test's are.
    if (allFinite(t, std::max(readingLimit, lsLimit))) return;
    const int readings = t.findReadingEnd(readingLimit);
    const int lsRows = t.findLsEnd(lsLimit);
    if (allFinite(t, std::max(readings, lsRows))) return;
    const int code = test.StandardCode;
    // Displacements are also named where they lie past any reading a gauge gives.
    const auto column = [&](auto valueOf, QStringView name, bool levelStartsToo,
                            bool displacements = false) {
        for (int r = 0; r < readings; ++r) {
            // The records that hold nothing are named as such by the open, not as readings.
            if (isBlankRecord(t[r]) || (!levelStartsToo && t[r].Time.is(LevelStartMark))) continue;
            if (displacements)
                out.checkReading(valueOf(t[r]), r + 1, name, code);
            else if (!std::isfinite(valueOf(t[r])))
                out.addRecord(r + 1, name);
        }
    };
    // What the record table shows: every row's load; a reading's oil pressure in the layout with
    // its column, the gauges in use and the jack stroke when its column is on (a level start
    // shows none of them).
    column([](const RecordRow& row) { return row.Values[Value::Load]; }, u"荷载", true);
    if (test.RecordLayout == Layout::VrtOil)
        column([](const RecordRow& row) { return row.Values[Value::OilPressure]; }, u"油压", false);
    for (int k = 0; k < 12; ++k) {
        if (test.ChannelEnabled[std::size_t(k)] != 1) continue;
        column([k](const RecordRow& row) { return row.Values[Value::Gauge1 + k]; },
               QStringLiteral("%1# 位移").arg(k + 1), false, true);
    }
    if (test.StrokeColumnOn)
        column([](const RecordRow& row) { return row.Values[Value::Stroke]; }, u"千斤顶行程",
               false);
    // The readings that give no settlement, as the level walk finds them from gauges 1# to 4#.
    const std::array<int, 4> settling{test.ChannelEnabled[0], test.ChannelEnabled[1],
                                      test.ChannelEnabled[2], test.ChannelEnabled[3]};
    for (int r = 0; r < readings; ++r) {
        // A reading whose gauges are well inside the readings has a settlement.
        const RecordRow& row = t[r];
        std::uint32_t doubtful = 0;
        for (int g = 0; g < 4; ++g) doubtful |= notWellInside(row.Values[Value::Gauge1 + g]);
        if (doubtful && !isBlankRecord(row) && !row.Time.is(LevelStartMark) &&
            !readingSettlement(row, settling, code))
            out.addGaugelessRecord(r + 1);
    }

    // The load-settlement rows, which a test without readings holds as its data; those of a test
    // with readings are the level walk's, and name again what the readings named (a reading
    // without a gauge reading has a row without a displacement).
    if (readings > 0) return;
    for (const auto& [field, name] :
         {std::pair{Value::LsLoad, u"荷载"}, std::pair{Value::LsDisplacement, u"位移"}})
        for (int r = 0; r < lsRows; ++r) {
            const float v = t[r].Values[field];
            if (!std::isfinite(v))
                out.addLoadSettlementRow(r + 1, name);
            else if (field == Value::LsDisplacement && isPastAnyReading(v, code))
                out.addPastRangeLoadSettlementRow(r + 1, name);
        }
}

QStringList nonFiniteReadingsNotice(const QString& path, const StoredTest& test) {
    NonFiniteReadings list;
    if (const auto own = familyOf(test).records.listOwnNonFiniteReadings)
        own(test, list);
    else
        listOrdinaryNonFiniteReadings(test, list);
    QStringList lines;
    for (const QString& line :
         {list.notice(path), list.pastRangeNotice(path), list.gaugelessNotice(path)})
        if (!line.isEmpty()) lines << line;
    return lines;
}

} // namespace vrt
