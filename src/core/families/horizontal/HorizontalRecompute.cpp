// The recompute of a horizontal test after every change: the gauge-pair averages, the level
// summary and the load axis; and the inspection tool's listing of its rows.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/base/EscapedText.h"
#include "core/base/VbNumber.h"
#include "core/model/AxisSteps.h"
#include "core/model/BlankRecords.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/Helpers.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

constexpr int LeastLoadSteps = 10;
// The fixed rows of the horizontal table that hold header items.
constexpr int HeaderRowsSP[] = {0, 1, 2, 3, 4, 5, 20, 21, 38, 39};

float largestLevelLoad(const StoredTest& test) {
    float largest = 0;
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    for (int r = 0; r < rows; ++r) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        // A row that holds nothing (a zeroed or erased record) is no level's.
        if (row.Cycle != 1 || row.isEmpty() || isBlankRecord(row)) continue;
        const float load = horizontalLevelLoad(test, r);
        if (std::isfinite(load) && load > largest) largest = load;
    }
    return largest;
}

QString shownLoad(float load, bool decimals, float maxLoad) {
    return decimals ? FormatLoadValue(load, maxLoad) : formatNumber(load, u"##0");
}

} // namespace

void recomputeHorizontal(Session& s) {
    CalcAverages(s);
    const StoredTest& test = s.test;
    // The test's maximum load is its largest level load, whatever the axis: the load formats and
    // the row colours follow it. The load axis reaches it, and at least ten load steps; the
    // engineer's own load-axis step gives ten of them.
    const float step = levelLoadStep(test);
    // A test whose readings end as the next level began reaches the maximum load planned.
    const float largest = std::max(largestLevelLoad(test), test.PlannedMaxLoadSP);
    float top = largest;
    if (test.ManualAxes && test.AxisStepLoad > 0 && isDrawnStep(test.AxisStepLoad))
        top = test.AxisStepLoad * LeastLoadSteps;
    else if (std::trunc(largest) <= LeastLoadSteps * step)
        top = LeastLoadSteps * step;
    s.derived.MaxLoad = largest;
    s.derived.LoadAxisTopSP = top;
    // Levels set with the load bar hold, even fewer than ten.
    s.derived.LoadStepsSP =
        test.ManualAxes && test.LoadLevelsSP > 0
            ? test.LoadLevelsSP
            : std::max(LeastLoadSteps,
                       toInt32(double(top) / double(step)).value_or(LeastLoadSteps));
}

void dumpHorizontalRecords(const SessionParts& s, QTextStream& out) {
    const StoredTest& test = s.test;
    const int code = test.StandardCode;
    out << "[horizontal]\n"
        << "file layout\t" << test.HorizontalFileLayout << "\trecord layout\t" << test.RecordLayout
        << "\tstandard\t" << code << "\ttest type\t" << test.TestTypeCode << '\n'
        << "rows\t" << test.RowCountSP << "\tload step\t" << singleText(test.LoadStep)
        << "\tmax load\t" << singleText(s.derived.MaxLoad) << "\tload axis\t"
        << singleText(s.derived.LoadAxisTopSP) << "\tload steps\t" << s.derived.LoadStepsSP
        << "\tgauge spacing\t" << test.GaugeSpacingSP << '\n'
        << "gauges in use";
    for (int g = 0; g < 4; ++g) out << '\t' << test.ChannelEnabled[std::size_t(g)];
    out << "\tmanual axes\t" << (test.ManualAxes ? 1 : 0) << '\n';

    out << "[horizontal header]\n";
    for (const int r : HeaderRowsSP) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        if (!row.Text2.text().isEmpty() || row.Number != 0)
            out << r << '\t' << singleText(row.Number) << '\t'
                << escapedControlCharacters(row.Text2.text()) << '\n';
    }

    out << "[horizontal records]\n";
    const bool edited = s.derived.LoadDecimalsEdited;
    for (int r = 0; r < test.RowCountSP; ++r) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        out << r << '\t' << escapedControlCharacters(row.Time.text()) << '\t'
            << shownLoad(row.Load, edited, s.derived.MaxLoad) << '\t'
            << formatNumber(row.OilPressure, u"##0.00") << '\t' << row.Cycle;
        for (const float g : row.Gauges) out << '\t' << horizontalReadingText(g, code);
        out << '\n';
    }

    out << "[horizontal averages]\n";
    const bool decimals = s.derived.LoadHasDecimals;
    for (int r = 0; r < test.RowCountSP; ++r) {
        const RecordRowSP& row = test.AvgRecordTableSP[std::size_t(r)];
        out << r << '\t' << shownLoad(row.Load, decimals, s.derived.MaxLoad) << '\t' << row.Cycle;
        for (int g = 0; g < 4; ++g)
            out << '\t' << FormatSettlement(row.Gauges[std::size_t(g)], code);
        out << '\n';
    }

    out << "[horizontal levels]\n";
    for (const HorizontalLevelRow& level : s.derived.LevelSummarySP)
        out << shownLoad(level.Load, decimals, s.derived.MaxLoad) << '\t'
            << (level.Duration ? QString::number(*level.Duration) : QStringLiteral("--")) << '\t'
            << level.LowerLoading << '\t' << level.LowerUnloading << '\n';
}

QByteArray horizontalFileBytes(const StoredTest& test, QString& refusal) {
    std::optional<QByteArray> bytes;
    switch (test.HorizontalFileLayout) {
    case HorizontalFileLayout::Pairs:
        bytes = pairRecordBytes(test, refusal);
        break;
    case HorizontalFileLayout::OldPairs:
        bytes = oldPairRecordBytes(test, refusal);
        break;
    default: {
        // Rows 0 to 2999, the axis steps in rows 38 and 39. The rows end at the first empty
        // row: a reading whose load reads as its mark would end them early.
        constexpr int Records = 3000;
        const int n = std::clamp(test.RowCountSP, 0, Records);
        for (int r = 0; r < n; ++r)
            if (test.RecordTableSP[std::size_t(r)].isEmpty()) {
                refusal =
                    QStringLiteral("第 %1 行的荷载 %2 在读回时会被当作数据的结尾，其后的数据"
                                   "将丢失。请改正该行的荷载后再保存。文件未保存。")
                        .arg(r + 1)
                        .arg(singleText(RecordRowSP::EmptyLoad));
                return {};
            }
        bytes.emplace(qsizetype(Records) * RecordRowSP::DiskSize, '\0');
        for (int r = 0; r < Records; ++r) {
            RecordRowSP row = test.RecordTableSP[std::size_t(r)];
            if (r == 38 || r == 39) row.Text2.setText(savedAxisStepText(test, r == 38));
            if (const std::optional<QByteArray> damaged = savedRowText(test, r))
                row.Text2.setBytes(*damaged);
            if (r >= n) {
                // Behind the readings every row is empty, its header text and mark point kept:
                // a reading left there by a delete would be named as unread by the next open.
                const FixedText<10> time = row.Time; // the end mark's, "11111" once rows stored
                row.takeReadingOf(RecordRowSP::emptyRow());
                row.Load = RecordRowSP::EmptyLoad;
                if (r == n) row.Time = time;
            }
            row.pack(bytes->data() + qsizetype(r) * RecordRowSP::DiskSize);
        }
        break;
    }
    }
    return bytes.value_or(QByteArray());
}

} // namespace vrt
