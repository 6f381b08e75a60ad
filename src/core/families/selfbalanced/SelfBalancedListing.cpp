// The inspection tool's listing of a self-balanced test: what its file gave (layout, counts,
// gauges in use, the readings with their gauge-group means), its load-settlement rows and its
// three series of levels: downward, upward and pile top.
#include "core/families/selfbalanced/SelfBalancedFiles.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"

#include "core/base/EscapedText.h"
#include "core/base/VbNumber.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"

#include <QTextStream>

namespace vrt {

namespace {

QString listedLoad(float load, bool decimals, float maxLoad) {
    return decimals ? FormatLoadValue(load, maxLoad) : formatNumber(load, u"##0");
}

void listLevels(const SessionParts& s, const char* name, const std::vector<LevelSummaryRow>& rows,
                QTextStream& out) {
    const int code = s.test.StandardCode;
    out << '[' << name << "]\n";
    for (const LevelSummaryRow& level : rows)
        out << listedLoad(float(level.Load), s.derived.LoadHasDecimals, s.derived.MaxLoad) << '\t'
            << FormatSettlement(float(level.LevelSettlement), code) << '\t'
            << FormatSettlement(float(level.CumulativeSettlement), code) << '\t'
            << formatNumber(level.Duration, u"##0") << '\t'
            << formatNumber(level.CumulativeDuration, u"##0") << '\n';
}

} // namespace

void dumpSelfBalancedRecords(const SessionParts& s, QTextStream& out) {
    const StoredTest& test = s.test;
    const int code = test.StandardCode;
    const bool oil = test.RecordLayout == Layout::VrtOil;
    out << "[self-balanced]\n"
        << "file records\t" << (test.SelfBalancedFile311 ? 311 : 267) << "\trecord layout\t"
        << test.RecordLayout << "\tstandard\t" << code << "\ttest type\t" << test.TestTypeCode
        << '\n'
        << "readings\t" << test.ReadingCount << "\traw rows\t" << test.RawRowCount
        << "\tload-settlement rows\t" << test.LsRowCount << "\tfile rows\t" << test.FileRowCount
        << '\n'
        << "gauges in use";
    for (int g = 0; g < SelfBalancedGauges; ++g) out << '\t' << test.ChannelEnabled[std::size_t(g)];
    out << "\tmanual axes\t" << (test.ManualAxes ? 1 : 0) << "\taxis steps\t"
        << singleText(test.AxisStepLoad) << '\t' << singleText(test.AxisStepSettlement) << '\n';

    // Row, time, load, oil pressure (records with its column), gauges 1# to 8#. The means in
    // the same records belong to the load-settlement row of that index, listed below.
    out << "[self-balanced records]\n";
    for (int r = 0; r < test.ReadingCount; ++r) {
        const RecordRow& row = test.RecordTable[r];
        const bool start = row.Time.is(LevelStartMark);
        out << r << '\t' << escapedControlCharacters(row.Time.text()) << '\t'
            << listedLoad(row.Values[Value::Load], s.derived.LoadDecimalsEdited, s.derived.MaxLoad);
        if (oil) out << '\t' << formatNumber(row.Values[Value::OilPressure], u"##0.00");
        for (int g = 0; g < SelfBalancedGauges; ++g)
            out << '\t'
                << (start || test.ChannelEnabled[std::size_t(g)] == 0
                        ? QStringLiteral("--")
                        : FormatSettlement(row.Values[std::size_t(Value::Gauge1 + g)], code));
        out << '\n';
    }

    out << "[self-balanced load-settlement]\n";
    for (int r = 0; r < test.LsRowCount; ++r) {
        const RecordRow& row = test.RecordTable[r];
        out << r << '\t' << escapedControlCharacters(row.LsTime.text()) << '\t'
            << listedLoad(row.Values[Value::LsLoad], s.derived.LoadHasDecimals, s.derived.MaxLoad);
        // The downward, upward and pile-top means.
        for (int group = 0; group < 3; ++group)
            out << '\t'
                << FormatSettlement(row.Values[std::size_t(SelfBalancedFirstMean + group)], code);
        out << '\n';
    }

    listLevels(s, "self-balanced downward levels", s.derived.LevelSummary, out);
    listLevels(s, "self-balanced upward levels", s.derived.UpwardLevelSummary, out);
    listLevels(s, "self-balanced pile-top levels", s.derived.PileTopLevelSummary, out);
}

} // namespace vrt
