// Builds the texts of a self-balanced test's printed record table in both formats.
#include "core/families/selfbalanced/SelfBalancedRecordRows.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/families/selfbalanced/SelfBalancedRecompute.h"
#include "core/model/DataKinds.h"
#include "core/model/GaugeAverage.h"
#include "core/model/HeaderItems.h"
#include "core/model/Helpers.h"
#include "core/model/LoadText.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

namespace sbrecordrows {

const QString Dash = QStringLiteral("--");
const QString LevelTime = QStringLiteral("--:--");

// The readings a gauge can give; beyond them the stored value marks no reading.
constexpr float LowestReading = -100;
constexpr float HighestReading = 10000;

// The load of every printed row, in every form: 267-byte records show the decimals their maximum
// load allows (two below 100, one below 1000), whatever fractions the loads hold; every other
// record layout a whole number, halves to even (1250.5 prints 1250, 1251.5 prints 1252). An
// instrument's forces in a kPa test are shown per plate area, as on the screen.
class PrintedLoads {
public:
    explicit PrintedLoads(const SessionParts& s)
        : format_(loadTextFormat(s, {LoadTextPolicy::DecimalsFlag::Readings, true, true})) {
        format_.decimals = false; // whole numbers unless the pattern below says otherwise
        if (s.test.RecordLayout == Layout::Vmk)
            pattern_ = s.derived.MaxLoad < 100    ? u"##0.00"
                       : s.derived.MaxLoad < 1000 ? u"##0.0"
                                                  : nullptr;
    }

    QString text(float stored) const {
        if (!pattern_) return loadText(stored, format_);
        if (format_.perArea && format_.areaMissing) return Dash;
        const float load =
            format_.perArea ? static_cast<float>(double(stored) / format_.plateArea) : stored;
        return formatNumber(load, pattern_); // a load that is no number: "--"
    }

private:
    LoadTextFormat format_;
    const char16_t* pattern_ = nullptr;
};

class RowWriter {
public:
    RowWriter(const SessionParts& s, SelfBalancedRecordForm form)
        : test_(s.test), code_(s.test.StandardCode), flags_(selfBalancedPrintedGaugeFlags(s.test)),
          load_(s) {
        // Three decimals only for the rock standard's table in format one.
        const bool formatOne = form == SelfBalancedRecordForm::FormatOne ||
                               form == SelfBalancedRecordForm::FormatOnePileTop;
        pattern_ = formatOne && code_ == 3 ? u"##0.000" : u"##0.00";
        for (int k = 0; k < 8; ++k) {
            const std::optional<double> flag = headerNumber(test_.RecordTable, gaugeInUseItem(k));
            shownByHeader_[std::size_t(k)] = !flag || *flag == 1;
        }
    }

    const RecordRow& row(int r) const { return test_.RecordTable[r]; }
    bool levelStart(int r) const { return row(r).Time.is(LevelStartMark); }
    QString loadText(int r) const { return load_.text(row(r).Values[Value::Load]); }

    QString reading(float v) const {
        if (!std::isfinite(v) || isPastAnyReading(v, code_)) return Dash;
        return formatNumber(RoundForStandard(v, code_), pattern_);
    }
    float gauge(int r, int k) const { return row(r).Values[std::size_t(Value::Gauge1 + k)]; }
    // Gauges 1# to 4# follow the header's in-use items directly (an item without a number
    // shows the reading).
    QString headerGauge(int r, int k) const {
        return shownByHeader_[std::size_t(k)] ? reading(gauge(r, k)) : Dash;
    }
    bool shownByHeader(int k) const { return shownByHeader_[std::size_t(k)]; }
    QString flaggedGauge(int r, int k) const {
        return flags_[std::size_t(k)] == 1 ? reading(gauge(r, k)) : Dash;
    }
    // A pile-top reading outside what a gauge gives is no reading: "--", never a displacement.
    QString pileTopGauge(int r, int k, bool shown) const {
        const float v = gauge(r, k);
        if (!shown) return Dash;
        if (!std::isfinite(v) || v < LowestReading || v > HighestReading) return Dash;
        return reading(v);
    }
    // The mean of the group's gauges in use, as the screen's table takes it.
    QString mean(int r, const std::array<bool, 8>& group) const {
        const std::optional<float> m = selfBalancedGroupMean(row(r), flags_, group, code_);
        if (!m)
            return selfBalancedNoMeanText(selfBalancedGroupInUse(flags_, group),
                                          SelfBalancedMeanTable::PrintedRecords);
        return reading(*m);
    }
    QString mean(int r, std::initializer_list<int> gauges) const {
        std::array<bool, 8> group{};
        for (int k : gauges) group[std::size_t(k)] = true;
        return mean(r, group);
    }
    const SelfBalancedGaugeGroups& groups() const { return groups_; }
    QString interval(int r) const { return selfBalancedIntervalText(test_.RecordTable, r); }
    // As the record table shows it.
    QString oil(int r) const { return selfBalancedOilText(row(r).Values[Value::OilPressure]); }
    const std::array<int, 8>& flags() const { return flags_; }

private:
    const StoredTest& test_;
    int code_;
    std::array<int, 8> flags_;
    PrintedLoads load_;
    SelfBalancedGaugeGroups groups_ = selfBalancedGaugeGroups(test_);
    const char16_t* pattern_ = u"##0.00";
    std::array<bool, 8> shownByHeader_{};
};

// Format one: load, time, interval, gauges 1# to 4#, both means, then the pile-top cells from
// column 9. Format two puts the oil pressure after the load and everything after it one column
// on; a level start dashes its pile-top cells up to the row's last column (format one: up to
// gauge 8#).
std::vector<QString> tenColumnRow(const RowWriter& w, int r, int columns, bool pileTop, bool oil) {
    std::vector<QString> row(static_cast<std::size_t>(columns));
    const auto at = [&](int c) -> QString& { return row[std::size_t(c)]; };
    const int o = oil ? 1 : 0;
    at(0) = w.loadText(r);
    const int pileTopLast = std::min(12 + o, columns - 1);
    const int last = !pileTop ? 8 + o : oil ? columns - 1 : pileTopLast;
    if (w.levelStart(r)) {
        if (oil) at(1) = Dash;
        at(1 + o) = LevelTime;
        for (int c = 2 + o; c <= last; ++c) at(c) = Dash;
        return row;
    }
    if (oil) at(1) = w.oil(r);
    at(1 + o) = shownTimeText(w.row(r).Time);
    at(2 + o) = w.interval(r);
    for (int k = 0; k < 4; ++k) at(3 + o + k) = w.headerGauge(r, k);
    at(7 + o) = w.mean(r, {0, 1});
    at(8 + o) = w.mean(r, {2, 3});
    if (pileTop)
        for (int k = 0; 9 + o + k <= pileTopLast; ++k)
            at(9 + o + k) = w.pileTopGauge(r, 4 + k, w.shownByHeader(4 + k));
    return row;
}

// The fifteen columns of the standards with their own layout: gauges 1# to 3# down, 4# to 6# up,
// 7# and 8# at the pile top.
std::vector<QString> ownLayoutRow(const RowWriter& w, int r) {
    std::vector<QString> row(15);
    const auto at = [&](int c) -> QString& { return row[std::size_t(c)]; };
    at(0) = w.loadText(r);
    if (w.levelStart(r)) {
        at(1) = Dash;
        at(2) = LevelTime;
        for (int c = 3; c <= 13; ++c) at(c) = Dash;
        return row;
    }
    at(1) = w.oil(r);
    at(2) = shownTimeText(w.row(r).Time);
    at(3) = w.interval(r);
    for (int k = 0; k < 4; ++k) at(4 + k) = w.headerGauge(r, k);
    for (int k = 4; k < 6; ++k) at(4 + k) = w.flaggedGauge(r, k);
    // Grouped as the screen's table and its edits group them: three and three only while a
    // pile-top gauge is in use.
    at(10) = w.mean(r, w.groups().downward);
    at(11) = w.mean(r, w.groups().upward);
    for (int k = 6; k < 8; ++k) at(6 + k) = w.pileTopGauge(r, k, w.flags()[std::size_t(k)] == 1);
    return row;
}

} // namespace sbrecordrows

std::array<int, 8> selfBalancedPrintedGaugeFlags(const StoredTest& test) {
    std::array<int, 8> flags{};
    for (std::size_t k = 0; k < 8; ++k) flags[k] = test.ChannelEnabled[k];
    if (test.ReadingCount > 34) {
        for (int k = 0; k < 8; ++k)
            if (const std::optional<double> item =
                    headerNumber(test.RecordTable, gaugeInUseItem(k)))
                if (const std::optional<std::int32_t> v = toInt32(*item))
                    flags[std::size_t(k)] = *v;
    }
    if (std::int64_t(flags[0]) + flags[1] + flags[2] + flags[3] == 0) flags[1] = 1;
    return flags;
}

PrintRows selfBalancedRecordRows(const SessionParts& s, SelfBalancedRecordForm form) {
    using namespace sbrecordrows;
    PrintRows out;
    if (!s.isOpen()) return out;
    const RowWriter w(s, form);
    // The pile-top columns only while one of gauges 5# to 8# was on before the table was read.
    const bool pileTop = hasPileTopColumns(form) &&
                         std::int64_t(s.test.ChannelEnabled[4]) + s.test.ChannelEnabled[5] +
                                 s.test.ChannelEnabled[6] + s.test.ChannelEnabled[7] >
                             0;
    const bool formatTwo = isFormatTwo(form);
    out.columns = form == SelfBalancedRecordForm::OwnLayout ? 15
                  : formatTwo                               ? (pileTop ? 15 : 11)
                                                            : (pileTop ? 14 : 10);
    const int n = selfBalancedReadingCount(s.test);
    for (int r = 0; r < n; ++r) {
        if (form == SelfBalancedRecordForm::OwnLayout)
            out.rows.push_back(ownLayoutRow(w, r));
        else
            out.rows.push_back(tenColumnRow(w, r, out.columns, hasPileTopColumns(form), formatTwo));
    }
    return out;
}

QString selfBalancedPrintedLoad(const SessionParts& s, float stored) {
    return sbrecordrows::PrintedLoads(s).text(stored);
}

int selfBalancedRawGauges(const SessionParts& s) {
    const SelfBalancedGaugeGroups groups = selfBalancedGaugeGroups(s.test);
    int last = 4;
    for (int k = 0; k < 8; ++k)
        if (groups.downward[std::size_t(k)] || groups.upward[std::size_t(k)])
            last = std::max(last, k + 1);
    return last;
}

void selfBalancedRawMeans(const SessionParts& s, int r, QString& downward, QString& upward) {
    const StoredTest& test = s.test;
    // The raw readings in the places of the readings, so that they are averaged alike.
    RecordRow raw = test.RecordTable[r];
    for (int k = 0; k < 8; ++k)
        raw.Values[std::size_t(Value::Gauge1 + k)] = raw.Raw[std::size_t(Value::Gauge1 + k)];
    const std::array<int, 8> flags = selfBalancedPrintedGaugeFlags(test);
    const SelfBalancedGaugeGroups groups = selfBalancedGaugeGroups(test);
    const auto text = [&](const std::array<bool, 8>& group) {
        const std::optional<float> m = selfBalancedGroupMean(raw, flags, group, test.StandardCode);
        if (!m)
            return selfBalancedNoMeanText(selfBalancedGroupInUse(flags, group),
                                          SelfBalancedMeanTable::RawData);
        return FormatSettlement(*m, test.StandardCode);
    };
    downward = text(groups.downward);
    upward = text(groups.upward);
}

} // namespace vrt
