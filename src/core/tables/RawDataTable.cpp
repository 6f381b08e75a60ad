// The walk over the raw rows: row heads, level rows, reading cells, averages and load channels.
#include "core/tables/RawDataTable.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/model/StatusRemarks.h"
#include "core/tables/RawReadingFormat.h"

#include <algorithm>
#include <cmath>

namespace vrt {

std::array<bool, RawLoadChannels> rawLoadChannelsInUse(const StoredTest& test) {
    std::array<bool, RawLoadChannels> inUse{};
    if (!test.RawLayout8) return inUse;
    for (int k = 0; k < RawLoadChannels; ++k) {
        const auto coefficient = headerNumber(test.RecordTable, loadCoefficientItem(k));
        inUse[k] = coefficient && *coefficient > 0;
    }
    return inUse;
}

std::array<bool, 8> gaugesShownByHeader(const StoredTest& test) {
    std::array<bool, 8> shown{};
    for (int k = 0; k < 8; ++k) {
        const std::optional<double> flag = headerNumber(test.RecordTable, gaugeInUseItem(k));
        shown[std::size_t(k)] = !flag || *flag == 1;
    }
    return shown;
}

namespace {

using TwoMeans = void (*)(const SessionParts& s, int row, QString& downward, QString& upward);

TwoMeans twoMeansOf(const StoredTest& test) {
    return familyOf(test).report.rawDataMeans;
}

// Further gauges in use: 5# to 12#, or 5# to 8# for a family of two means (it reads eight).
int extraGaugesInUse(const StoredTest& test) {
    if (!twoMeansOf(test)) return countExtraGauges(test.ChannelEnabled);
    return int(std::count(test.ChannelEnabled.begin() + 4, test.ChannelEnabled.begin() + 8, 1));
}

} // namespace

RawColumns rawDataColumns(const SessionParts& s) {
    return rawColumns(rawLayoutOf(s.test), extraGaugesInUse(s.test) > 0,
                      twoMeansOf(s.test) != nullptr);
}

namespace {

const QString kNone = QStringLiteral("--");

struct RawWalk {
    const SessionParts s;
    GridModel& grid;
    RawColumns c;
    StatusReading status;
    std::array<bool, RawLoadChannels> channels;
    int code;
    TwoMeans twoMeans;
    std::array<bool, 8> shownByHeader;
};

QString loadText(const SessionParts& s, float raw) {
    const StoredTest& t = s.test;
    double value = raw;
    if (!t.LoadInKn) {
        const QString mark = headerText(t.RecordTable, HeaderItem::ReadingOrigin);
        if (mark == u"7K2A" || mark == u"gg") {
            if (t.PlateArea == 0) return {};
            value = double(raw) / double(t.PlateArea);
        }
    }
    if (!std::isfinite(value)) return {};
    if (t.RecordLayout == Layout::Vhn) {
        const auto whole = toInt32(value);
        return whole ? QString::number(*whole) : QString();
    }
    return FormatLoadValue(static_cast<float>(value), s.derived.MaxLoad);
}

QString intervalText(const RecordRow& row, const RecordRow* previous) {
    if (!previous || row.RawTime.is(LevelStartMark)) return kNone;
    if (previous->RawTime.is(LevelStartMark)) return QStringLiteral("0");
    // No interval is measured from a time that is no clock time.
    const std::optional<std::int32_t> d =
        minutesBetween(previous->RawTime.trimmedBytes(), row.RawTime.trimmedBytes());
    return d ? QString::number(*d) : kNone;
}

void fillLevelRow(RawWalk& w, int r) {
    if (w.c.oil >= 0) w.grid.setText(r, w.c.oil, kNone);
    for (int k = 0; k < 4; ++k) w.grid.setText(r, w.c.gauges + k, kNone);
    w.grid.setText(r, w.c.average, kNone);
    if (w.c.upwardMean >= 0) w.grid.setText(r, w.c.upwardMean, kNone);
    for (int k = 0; k < w.c.extraCount; ++k) w.grid.setText(r, w.c.extraGauges + k, kNone);
    for (int k = 0; w.c.channels >= 0 && k < RawLoadChannels; ++k)
        w.grid.setText(r, w.c.channels + k, kNone);
}

// The average of gauges 1# to 4# in use, taken from the readings as shown (rounded), so the
// cell agrees with the gauge cells beside it. A reading that is no number or past any a gauge
// gives ("--" beside it) stays out, as it does of every average; "--" when no gauge in use is
// left.
QString averageText(const RawWalk& w, const RecordRow& row) {
    const auto& flags = w.s.test.ChannelEnabled;
    double sum = 0;
    int inUse = 0, counted = 0;
    for (int k = 0; k < 4; ++k) {
        if (flags[k] != 1) continue;
        ++inUse;
        const float reading = row.Raw[std::size_t(2 + k)];
        if (!std::isfinite(reading) || isPastAnyReading(reading, w.code)) continue;
        sum += roundHalfEven(double(roundRawReading(reading, w.code)) * 10000.0);
        ++counted;
    }
    if (inUse == 0) return formatNumber(0.0f, rawReadingPattern(w.code));
    if (counted == 0) return kNone;
    return rawReadingText(static_cast<float>(sum / counted / 10000.0), w.code);
}

// Raw row `i`, shown in grid row `r`.
void fillReadingRow(RawWalk& w, int r, int i, const RecordRow& row) {
    const auto& flags = w.s.test.ChannelEnabled;
    auto gaugeText = [&](int k) {
        if (!w.twoMeans) return flags[k] == 1 ? rawReadingText(row.Raw[2 + k], w.code) : kNone;
        // As the printed section shows it: by the header's item, "--" for no number.
        const float v = row.Raw[std::size_t(2 + k)];
        return k < 8 && w.shownByHeader[std::size_t(k)] && std::isfinite(v)
                   ? rawReadingText(v, w.code)
                   : kNone;
    };
    for (int k = 0; k < 4; ++k) w.grid.setText(r, w.c.gauges + k, gaugeText(k));
    for (int k = 0; k < w.c.extraCount; ++k)
        w.grid.setText(r, w.c.extraGauges + k, gaugeText(4 + k));
    if (w.twoMeans) {
        QString downward, upward;
        w.twoMeans(w.s, i, downward, upward);
        w.grid.setText(r, w.c.average, downward);
        w.grid.setText(r, w.c.upwardMean, upward);
    } else {
        w.grid.setText(r, w.c.average, averageText(w, row));
    }
    for (int k = 0; w.c.channels >= 0 && k < RawLoadChannels; ++k) {
        // Channels 1 to 4 are kept in the reading values, 5 to 8 in the raw values, both in
        // the slots of gauges 9# to 12#; they are shown as stored.
        const float value = k < 4 ? row.Values[10 + k] : row.Raw[10 + k - 4];
        w.grid.setText(r, w.c.channels + k,
                       w.channels[k] ? FormatLoadValue(value, w.s.derived.MaxLoad) : kNone);
    }
}

// Column 0 as wide as its widest text: about 120 twips a character, a Chinese one counting
// twice, with a margin.
void fitNumberColumn(GridModel& grid) {
    int widest = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        int units = 0;
        for (QChar ch : grid.text(r, 0)) units += ch.unicode() < 0x2E80 ? 1 : 2;
        widest = std::max(widest, units);
    }
    grid.setColWidth(0, widest * 120 + 240);
}

} // namespace

RawTableShape buildRawDataTable(const SessionParts& s, GridModel& grid) {
    const StoredTest& t = s.test;
    RawTableShape shape;
    shape.layout = rawLayoutOf(t);
    shape.extraGaugeColumns = extraGaugesInUse(t);
    const int rawRows = std::clamp(t.RawRowCount, 0, RowTable::RowCount);
    RawWalk w{s,
              grid,
              rawDataColumns(s),
              statusReadingOf(s),
              rawLoadChannelsInUse(t),
              t.StandardCode,
              twoMeansOf(t),
              gaugesShownByHeader(t)};
    layOutRawTable(grid, w.c, t.LoadInKn, rawRows);

    bool anyReading = false;
    for (int i = 0; i < rawRows; ++i) {
        const RecordRow& row = t.RecordTable[i];
        // The first raw row always starts a level; the test's own RawTime stays as it is.
        const bool level = i == 0 || row.RawTime.is(LevelStartMark);
        if (!level && row.RawTime.is(ReadingEndMark)) break;
        const int r = i + 2;
        grid.setText(r, 0, QString::number(i + 1));
        grid.setText(r, 1, loadText(s, row.Raw[0]));
        if (w.c.oil >= 0)
            grid.setText(r, w.c.oil,
                         row.Raw[1] == -100.0f || !std::isfinite(row.Raw[1])
                             ? kNone
                             : formatNumber(row.Raw[1], u"##0.00"));
        grid.setText(r, w.c.time,
                     i == 0 ? QString::fromLatin1(LevelStartMark) : (unreadableTime(row.RawTime.view())
                                                ? QString::fromUtf16(UnreadableTimeText)
                                                : decodeGbk(row.RawTime.view())));
        const RecordRow* previous = i > 0 ? &t.RecordTable[i - 1] : nullptr;
        grid.setText(r, w.c.interval,
                     level ? kNone : (i == 1 ? QStringLiteral("0") : intervalText(row, previous)));
        if (level) {
            fillLevelRow(w, r);
        } else {
            fillReadingRow(w, r, i, row);
            anyReading = true;
        }
        grid.setText(r, w.c.remarks, statusRemarks(row.Status, w.status));
        shape.rowsShown = i + 1;
    }

    fitNumberColumn(grid);
    if (shape.rowsShown > 0) grid.setRows(shape.rowsShown + 2);
    for (int k = 0; anyReading && w.c.channels >= 0 && k < RawLoadChannels; ++k)
        if (!w.channels[k]) grid.setColWidth(w.c.channels + k, 0);
    grid.setCurrent(grid.rows() - 1, 0);
    return shape;
}

} // namespace vrt
