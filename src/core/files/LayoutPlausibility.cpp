// The signs that a file's records are of the layout they were read in, and the notice of a file
// whose records are not.
#include "core/files/LayoutPlausibility.h"

#include "core/base/VbNumber.h"
#include "core/files/DataFileFormats.h"
#include "core/model/RecordTable.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace vrt {

namespace {

// Loads no test reaches: a whole number read as a single is far smaller than the first, a single
// read as a whole number (1.0 is 1065353216) far larger than the second.
constexpr double SmallestLoad = 1e-30;
constexpr double LargestLoad = 1e7;
// The fewest odd loads that tell a layout of whole numbers from one of singles.
constexpr int FewestOddLoads = 3;

// A field of blanks or NULs: a row past the readings, or a field the writer left empty.
template <int N> bool isEmptyField(const FixedText<N>& field) {
    return std::all_of(field.bytes.begin(), field.bytes.end(),
                       [](char c) { return c == ' ' || c == '\0'; });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "hh:mm" as the clock texts are read: up to two digits either side of the colon.
bool isClockText(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view hours = text.substr(0, colon), minutes = text.substr(colon + 1);
    return hours.size() <= 2 && minutes.size() <= 2 && hours.size() + minutes.size() > 0 &&
           std::all_of(hours.begin(), hours.end(), isDigit) &&
           std::all_of(minutes.begin(), minutes.end(), isDigit);
}

// The time of a reading: a clock text, or the mark of a level's first row.
bool isReadingTime(const FixedText<5>& time) {
    return time.is(LevelStartMark) || isClockText(time.trimmedBytes());
}

bool isSaneLoad(float load) {
    const double magnitude = std::fabs(double(load));
    return std::isfinite(magnitude) && magnitude >= SmallestLoad && magnitude <= LargestLoad;
}

struct Tally {
    int& yes;
    int& no;
    void operator()(bool sign) const { ++(sign ? yes : no); }
};

} // namespace

bool LayoutSigns::plainlyForeign() const {
    return marksAgainst > marksFor || (loadsAgainst > loadsFor && loadsAgainst >= FewestOddLoads);
}

LayoutSigns countLayoutSigns(const RowTable& rows, int records, qint64 droppedBytes) {
    LayoutSigns signs;
    records = std::clamp(records, 0, RowTable::RowCount);
    const Tally marks{signs.marksFor, signs.marksAgainst};
    const Tally loads{signs.loadsFor, signs.loadsAgainst};

    // Every row before the readings' end mark is a reading: a blank time there is a sign against.
    const int readingEnd = rows.findReadingEnd(records);
    for (int r = 0; r < readingEnd; ++r) {
        const RecordRow& row = rows[r];
        const bool reading = isReadingTime(row.Time);
        marks(reading);
        if (reading && row.Values[Value::Load] != 0) loads(isSaneLoad(row.Values[Value::Load]));
    }
    marks(readingEnd < records);

    // Raw readings and load-settlement rows may be missing from a file: only what is there counts.
    const int rawEnd = rows.findRawEnd(records);
    for (int r = 0; r < rawEnd; ++r)
        if (!isEmptyField(rows[r].RawTime)) marks(isReadingTime(rows[r].RawTime));
    if (rawEnd < records) marks(true);
    const int lsEnd = rows.findLsEnd(records);
    for (int r = 0; r < lsEnd; ++r)
        if (!isEmptyField(rows[r].LsTime))
            marks(toNumber(rows[r].LsTime.trimmedBytes()).has_value());
    if (lsEnd < records) marks(true);

    // Header items the program only ever writes as numbers.
    const auto headerNumber = [&](ItemPlace place) {
        if (place.row >= records) return;
        const QByteArrayView text = headerTrimmedBytes(rows, place.row, place.field);
        if (!text.isEmpty())
            marks(toNumber(std::string_view(text.data(), std::size_t(text.size()))).has_value());
    };
    headerNumber(placeOf(HeaderItem::StandardCode));
    headerNumber(placeOf(HeaderItem::TestCategory));
    for (int gauge = 0; gauge < 12; ++gauge) headerNumber(gaugeInUseItem(gauge));

    marks(droppedBytes == 0);
    return signs;
}

QString foreignLayoutText(const QString& path, const DataFileFormat& format) {
    return QStringLiteral(
               "文件 %1 的记录不像 %2 格式的记录（每条 %3 字节）：已按 %2 "
               "格式读出，数据可能不对。请检查文件是否完好、扩展名是否与文件的类型相符。")
        .arg(path, format.extension.toString(), QString::number(format.recordSize));
}

} // namespace vrt
