// Builds the texts of the printed record and raw-data tables from the open test.
#include "core/report/RecordRows.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/LoadText.h"
#include "core/model/SessionParts.h"
#include "core/model/StatusRemarks.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/RawDataTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

namespace vrt {

QString PrintRows::cell(int column, int row) const {
    if (row < 0 || row >= rowCount() || column < 0) return {};
    const std::vector<QString>& r = rows[static_cast<std::size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : QString();
}

namespace {

const QString Dash = QStringLiteral("--");
const QString LevelTime = QStringLiteral("--:--");

// A jack stroke above this marks a reading without one.
constexpr float NoStroke = 99999;
// The oil pressure of a reading that has none.
constexpr float NoOilPressure = -100;

std::optional<float> numberIn(const QString& text) {
    const std::optional<double> v = toNumber(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

// What one build reads of the test, settled before the first row: the readings or the raw
// readings, how far they go, the gauges shown and weighted, the load and status rules.
class RowSource {
public:
    RowSource(const SessionParts& s, bool raw)
        : s_(s), raw_(raw), code_(s.test.StandardCode), load_(loadTextFormat(s)),
          status_(raw ? statusReadingOf(s) : StatusReading{}) {
        if (raw) {
            const FamilyReport& report = familyOf(s.test).report;
            familyLoad_ = report.rawDataLoad;
            familyMeans_ = report.rawDataMeans;
            // More gauges only beside the family's two means, which are taken of them.
            if (familyMeans_ && report.rawDataGauges)
                gauges_ = std::clamp(report.rawDataGauges(s), 4, 8);
        }
        const RowTable& t = s.test.RecordTable;
        const int count = raw ? s.test.RawRowCount : s.test.ReadingCount;
        const int limit = std::clamp(count, 0, RowTable::RowCount);
        n_ = raw ? t.findRawEnd(limit) : t.findReadingEnd(limit);
        // The weights of the average: the test's flags, re-read from the in-use flags of gauges
        // 1# to 4# for a long table, gauge 2# when none is on. They live in this build only; the
        // test keeps its own.
        for (int k = 0; k < 4; ++k)
            weights_[k] = s.test.ChannelEnabled[static_cast<std::size_t>(k)];
        for (int k = 0; k < 4; ++k) {
            const std::optional<double> flag = headerNumber(t, gaugeInUseItem(k));
            if (count > 34 && flag)
                if (const std::optional<std::int32_t> w = toInt32(*flag)) weights_[k] = *w;
        }
        if (std::int64_t(weights_[0]) + weights_[1] + weights_[2] + weights_[3] == 0)
            weights_[1] = 1;
        // Gauges past 4# by their own in-use items, the same rule (the raw-data window's too).
        shown_ = gaugesShownByHeader(s.test);
        for (int k = gauges_; k < 8; ++k) shown_[std::size_t(k)] = false;
        levelLoad_ = load_;
        levelLoad_.perArea = false; // the level load is carried as printed, already per area
    }

    int rows() const { return n_; }
    bool raw() const { return raw_; }
    // The gauges 1# to gauges() shown; more than 4 only with the family's two means.
    int gauges() const { return gauges_; }
    const RecordRow& row(int r) const { return s_.test.RecordTable[r]; }
    bool levelStart(int r) const {
        return (raw_ ? row(r).RawTime : row(r).Time).is(LevelStartMark);
    }
    QString time(int r) const {
        return raw_ ? shownTimeText(row(r).RawTime) : shownTimeText(row(r).Time);
    }
    float value(int r, int index) const {
        return raw_ ? row(r).Raw[static_cast<std::size_t>(index)]
                    : row(r).Values[static_cast<std::size_t>(index)];
    }
    QString remarks(int r) const {
        return raw_ ? statusRemarks(row(r).Status, status_) : QString();
    }

    QString loadText(int r) const {
        if (familyLoad_) return familyLoad_(s_, value(r, Value::Load));
        return vrt::loadText(value(r, Value::Load), load_);
    }
    // The family's two means in place of the one of gauges 1# to 4#.
    bool twoMeans() const { return familyMeans_ != nullptr; }
    std::pair<QString, QString> means(int r) const {
        std::pair<QString, QString> m;
        familyMeans_(s_, r, m.first, m.second);
        return m;
    }
    // A level load carried from its level-start row's text.
    QString levelLoadText(float load) const { return vrt::loadText(load, levelLoad_); }

    // The oil pressure, "--" for a reading without one (the mark -100, or no number).
    QString oilText(int r) const {
        const float p = value(r, Value::OilPressure);
        return p == NoOilPressure || !std::isfinite(p) ? Dash : formatNumber(p, u"##0.00");
    }
    // A missing stroke is not a stroke of 0.
    QString strokeText(int r) const {
        const float stroke = value(r, Value::Stroke);
        return !std::isfinite(stroke) || stroke > NoStroke ? Dash : formatNumber(stroke, u"##0.0");
    }
    QString displacement(float v) const {
        if (isPastAnyReading(v, code_)) return Dash;
        return FormatSettlement(RoundForStandard(v, code_), code_);
    }
    QString gaugeText(int r, int k) const {
        const float g = value(r, Value::Gauge1 + k);
        return shown_[std::size_t(k)] && std::isfinite(g) ? displacement(g) : Dash;
    }
    // The weighted mean of gauges 1# to 4#, "--" when no weighted gauge has a reading the
    // average holds.
    QString averageText(int r) const {
        GaugeAverage average(code_);
        for (int k = 0; k < 4; ++k)
            if (weights_[k] != 0) average.add(value(r, Value::Gauge1 + k), weights_[k]);
        const std::optional<double> mean = average.mean();
        return mean ? displacement(static_cast<float>(*mean)) : Dash;
    }
    // The text of a difference or sum of two printed displacements, "--" when one is none.
    QString combined(const QString& a, const QString& b, int sign) const {
        const std::optional<float> x = numberIn(a), y = numberIn(b);
        if (!x || !y) return Dash;
        return displacement(sign > 0 ? *x + *y : *x - *y);
    }
    QString zero() const { return displacement(0); }

private:
    const SessionParts s_;
    bool raw_;
    int code_;
    int n_ = 0;
    int gauges_ = 4;
    LoadTextFormat load_, levelLoad_;
    StatusReading status_;
    std::array<int, 4> weights_{};
    std::array<bool, 8> shown_{};
    QString (*familyLoad_)(const SessionParts&, float) = nullptr;
    void (*familyMeans_)(const SessionParts&, int, QString&, QString&) = nullptr;
};

// Format one; `oil` puts the oil pressure after the load and moves the rest one place right.
PrintRows formatOne(const SessionParts& s, bool raw, bool oil) {
    PrintRows out;
    if (!s.isOpen()) return out;
    const RowSource src(s, raw);
    const bool stroke = !raw && s.test.StrokeColumnOn;
    const int o = oil ? 1 : 0;
    // Two means take the place of the mean, its change and the level's displacement; gauges
    // past 4# (`extra`) stand before them.
    const int meanColumns = src.twoMeans() ? 2 : 3;
    const int extra = src.gauges() - 4;
    out.columns = 7 + extra + meanColumns + o + (stroke ? 1 : 0);
    const int remarksColumn = out.columns - 1;
    for (int r = 0; r < src.rows(); ++r) {
        std::vector<QString> row(static_cast<std::size_t>(out.columns));
        const auto at = [&](int c) -> QString& { return row[static_cast<std::size_t>(c)]; };
        at(0) = src.loadText(r);
        if (src.levelStart(r)) {
            if (oil) at(1) = Dash;
            at(1 + o) = LevelTime;
            for (int c = 2; c <= 5 + extra + meanColumns; ++c) at(c + o) = Dash;
            if (stroke) at(9 + o) = Dash;
        } else {
            if (oil) at(1) = src.oilText(r);
            at(1 + o) = src.time(r);
            for (int k = 0; k < src.gauges(); ++k) at(2 + o + k) = src.gaugeText(r, k);
            if (src.twoMeans()) {
                std::tie(at(6 + o + extra), at(7 + o + extra)) = src.means(r);
                at(remarksColumn) = src.remarks(r);
                out.rows.push_back(std::move(row));
                continue;
            }
            const int step = 6 + o, total = 7 + o, level = 8 + o;
            at(total) = src.averageText(r);
            const auto above = [&](int c, int back) {
                return out.rows[std::size_t(r - back)][std::size_t(c)];
            };
            if (r < 2) {
                at(step) = at(level) = at(total);
            } else if (src.levelStart(r - 1)) {
                // The first reading of a level: its change since the last reading before it.
                at(step) = at(level) = numberIn(above(total, 2))
                                           ? src.combined(at(total), above(total, 2), -1)
                                           : src.zero();
            } else {
                at(step) = src.combined(at(total), above(total, 1), -1);
                at(level) = src.combined(at(step), above(level, 1), +1);
            }
            if (stroke) at(9 + o) = src.strokeText(r);
        }
        if (raw) at(remarksColumn) = src.remarks(r);
        out.rows.push_back(std::move(row));
    }
    return out;
}

// Minutes since the reading above; 0 for the first reading of a level and for row 0; "--" where
// either time is no clock time.
QString intervalText(const RowSource& src, int r) {
    if (r == 0 || src.time(r - 1) == LevelTime) return QStringLiteral("0");
    const std::optional<std::int32_t> m = minutesBetween(src.time(r - 1), src.time(r));
    return m ? QString::number(*m) : Dash;
}

PrintRows formatTwo(const SessionParts& s, bool raw) {
    PrintRows out;
    if (!s.isOpen()) return out;
    const RowSource src(s, raw);
    const bool stroke = !raw && s.test.StrokeColumnOn;
    const int means = src.twoMeans() ? 2 : 1;
    const int extra = src.gauges() - 4; // gauges past 4#, before the means
    out.columns = 10 + extra + means + (stroke ? 1 : 0);
    // The record table carries its level load down the level's readings, as printed.
    QString levelText = src.levelLoadText(0);
    for (int r = 0; r < src.rows(); ++r) {
        std::vector<QString> row(static_cast<std::size_t>(out.columns));
        const auto at = [&](int c) -> QString& { return row[static_cast<std::size_t>(c)]; };
        if (src.levelStart(r)) {
            at(0) = at(1) = src.loadText(r);
            if (const std::optional<float> v = numberIn(at(0)))
                levelText = src.levelLoadText(*v);
            else
                levelText = at(0);
            at(2) = Dash;
            at(3) = LevelTime;
            for (int c = 4; c <= 8 + extra + means; ++c) at(c) = Dash;
            if (stroke) at(10) = Dash;
        } else {
            if (!raw) at(0) = levelText;
            at(1) = src.loadText(r);
            at(2) = src.oilText(r);
            at(3) = src.time(r);
            at(4) = intervalText(src, r);
            for (int k = 0; k < src.gauges(); ++k) at(5 + k) = src.gaugeText(r, k);
            if (src.twoMeans())
                std::tie(at(9 + extra), at(10 + extra)) = src.means(r);
            else
                at(9) = src.averageText(r);
            if (stroke) at(10) = src.strokeText(r);
        }
        if (raw) at(out.columns - 1) = src.remarks(r);
        out.rows.push_back(std::move(row));
    }
    return out;
}

} // namespace

PrintRows GetRecordRows(const SessionParts& s) {
    return formatOne(s, false, false);
}

PrintRows GetRecordRowsOil(const SessionParts& s) {
    return formatOne(s, false, true);
}

PrintRows recordRowsFormatTwo(const SessionParts& s) {
    return formatTwo(s, false);
}

PrintRows GetRawDataRows(const SessionParts& s) {
    return formatOne(s, true, false);
}

PrintRows GetRawDataRowsOil(const SessionParts& s) {
    return formatOne(s, true, true);
}

PrintRows rawDataRowsFormatTwo(const SessionParts& s) {
    return formatTwo(s, true);
}

} // namespace vrt
