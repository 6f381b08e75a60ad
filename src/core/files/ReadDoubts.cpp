// The notices of what the read of a data file found doubtful.
#include "core/files/ReadDoubts.h"

#include "core/base/VbNumber.h"
#include "core/files/DataFileFormats.h"
#include "core/files/LayoutPlausibility.h"
#include "core/files/RecordFileEnd.h"
#include "core/model/AxisSteps.h"
#include "core/model/BlankRecords.h"
#include "core/model/RecordRowSP.h"
#include "core/model/RecordTable.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// Runs named one by one; the rest are counted, so that a file of many damaged blocks still gets
// one short line.
constexpr std::size_t NamedRuns = 3;

QString runText(const RecordRun& run) {
    return run.first == run.last ? QString::number(run.first)
                                 : QStringLiteral("%1 至 %2").arg(run.first).arg(run.last);
}

} // namespace

QString blankRecordsText(const QString& path, const std::vector<RecordRun>& runs) {
    QStringList named;
    int records = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        records += runs[i].last - runs[i].first + 1;
        if (i < NamedRuns) named << runText(runs[i]);
    }
    QString where = named.join(u'、');
    if (runs.size() > NamedRuns) where += QStringLiteral(" 等共 %1 条").arg(records);
    return QStringLiteral("文件 %1 的第 %2 条记录为空白或损坏（文件可能有损坏的部分）：这些记录"
                          "不作为读数，不计入荷载分级。请检查文件是否完好。")
        .arg(path, where);
}

QString rowsEndedEarlyText(const QString& path, const RowsEndedEarly& ended) {
    // The rows follow, for whoever checks the file.
    return QStringLiteral("文件 %1 的读数在第 %2 行中断（该行标为空行）：只读入了前 %3 行读数，"
                          "其后的 %4 行读数未读入（第 %5 行）。")
        .arg(path, QString::number(ended.markRow), QString::number(ended.markRow - 1),
             QString::number(ended.readings), runText(ended.unread));
}

QString undrawnAxisStepsText(const QString& path, const StoredTest& test) {
    // A step that is no number places nothing and is no size at all; a step of 0 is the one the
    // charts fall back on.
    const auto undrawn = [](float step) {
        return std::isfinite(step) && step != 0 && !isDrawnStep(step);
    };
    QStringList named;
    if (undrawn(test.AxisStepLoad))
        named << QStringLiteral("荷载坐标步长 %1 %2")
                     .arg(QString::number(double(test.AxisStepLoad), 'g', 6),
                          test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa"));
    if (undrawn(test.AxisStepSettlement))
        named << QStringLiteral("沉降坐标步长 %1 mm")
                     .arg(QString::number(double(test.AxisStepSettlement), 'g', 6));
    if (named.isEmpty()) return {};
    return QStringLiteral(
               "文件 %1 的%2超出曲线能绘制的大小（文件可能有损坏的部分）：曲线不用此步长，"
               "改按默认步长绘制坐标。请在曲线设置中重设步长。")
        .arg(path, named.join(u'、'));
}

std::vector<RecordRun> recordRuns(int records, const std::function<bool(int)>& blank) {
    std::vector<RecordRun> runs;
    for (int r = 0; r < records; ++r) {
        if (!blank(r)) continue;
        if (!runs.empty() && runs.back().last == r)
            ++runs.back().last; // record r + 1 goes on the run that ends at record r
        else
            runs.push_back({r + 1, r + 1});
    }
    return runs;
}

std::vector<RecordRun> blankReadingRuns(const RowTable& rows, int records) {
    const int limit = std::clamp(records, 0, RowTable::RowCount);
    // A run grows record by record here, without a call through std::function for each, in the
    // one pass that finds the readings' end mark.
    std::vector<RecordRun> runs;
    for (int r = 0; r < limit && !rows[r].Time.is(ReadingEndMark); ++r) {
        if (!isBlankRecord(rows[r])) continue;
        if (!runs.empty() && runs.back().last == r)
            ++runs.back().last;
        else
            runs.push_back({r + 1, r + 1});
    }
    return runs;
}

QString ReadDoubts::unlikeItsKindNotice() const {
    QStringList lines;
    if (foreign()) lines << foreignLayoutText(path, foreignExtension, foreignRecordSize);
    if (!blankRuns.empty()) lines << blankRecordsText(path, blankRuns);
    return lines.join(u'\n');
}

QString ReadDoubts::notice() const {
    QStringList lines;
    if (cutShort()) lines << partRecordLeftOutText(path, droppedBytes, recordSize, wholeRecords);
    if (missingEnd.any()) lines << missingEndText(path, missingEnd);
    if (const QString unlike = unlikeItsKindNotice(); !unlike.isEmpty()) lines << unlike;
    if (rowsEnded.markRow > 0) lines << rowsEndedEarlyText(path, rowsEnded);
    lines << readingLines;
    if (!stepsLine.isEmpty()) lines << stepsLine;
    if (!headerTextsLine.isEmpty()) lines << headerTextsLine;
    return lines.join(u'\n');
}

} // namespace vrt
