// Reading, reducing and placing compared curves.
#include "core/charts/CurveCompare.h"

#include "core/base/NativePath.h"
#include "core/charts/ChartContext.h"
#include "core/family/Family.h"
#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/model/LevelWalk.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vrt {

namespace {

constexpr int MaxCurves = 20; // the open test and 19 compared files
constexpr int SlotPointLimit = 200;
const QString Title = QStringLiteral("提示");

CommandMessage warning(const QString& text) {
    return {Title, text, Icon::Exclamation, CommandMessage::Place::Box};
}

// The level that ends at `row`, settled at `settled` (its last row with a displacement, none when
// no row of it has one).
LevelSummaryRow levelEnd(const RecordRow& row, float settled, const LevelSummaryRow* previous) {
    LevelSummaryRow p;
    p.Load = row.Values[Value::LsLoad];
    p.CumulativeSettlement = settled;
    p.Duration = row.LsTime.number().value_or(0);
    p.LevelSettlement =
        previous ? p.CumulativeSettlement - previous->CumulativeSettlement : p.CumulativeSettlement;
    p.CumulativeDuration = previous ? previous->CumulativeDuration + p.Duration : p.Duration;
    return p;
}

} // namespace

ComparedCurve reduceComparedRows(const RowTable& table) {
    ComparedCurve curve;
    // A reading without a gauge reading keeps its row without a displacement: the level is held
    // to its last row and settles at its last row with one.
    float settled = std::numeric_limits<float>::quiet_NaN();
    const auto take = [&](const RecordRow& row) {
        if (std::isfinite(row.Values[Value::LsDisplacement]))
            settled = row.Values[Value::LsDisplacement];
    };
    const auto close = [&](const RecordRow& row) {
        const LevelSummaryRow* previous = curve.points.empty() ? nullptr : &curve.points.back();
        curve.points.push_back(levelEnd(row, settled, previous));
        curve.maxLoad = std::max(curve.maxLoad, static_cast<float>(curve.points.back().Load));
        settled = std::numeric_limits<float>::quiet_NaN();
    };
    if (table[0].LsTime.is(LsEndMark)) return curve;
    take(table[0]);
    int r = 1;
    for (; r < RowTable::RowCount && !table[r].LsTime.is(LsEndMark); ++r) {
        if (table[r].LsTime.number() == 0.0) close(table[r - 1]);
        take(table[r]);
    }
    close(table[r - 1]);
    return curve;
}

std::optional<CommandMessage> readComparedCurve(Session& s, const QString& path,
                                                ComparedCurve& curve) {
    const QFileInfo info(path);
    // A file of a kind the open reads but the comparison draws no curve of is the comparison's
    // own refusal; every other file is judged by the open, and refused in its words.
    const DataFileKind kind = dataFileKind(path);
    const bool comparable =
        kind == DataFileKind::Vrt || kind == DataFileKind::Vmk || kind == DataFileKind::Vhn;
    if (!comparable && factsOfPath(path).kind == PathFacts::Kind::RegularFile)
        return warning(
            QStringLiteral("文件%1：只能对比vrt、vmk或vhn数据文件！").arg(info.fileName()));
    // The file is read into a test of its own, as the open reads it, and judged as the open judges
    // it; only its rows are kept, in the compared table.
    const ReadOutcome read = openRecordFile(path, s, OpenEntry::Readings);
    if (read.outcome != OpenOutcome::Opened) {
        const QString refused = notOpenedText(read);
        return warning(refused.isEmpty() ? QStringLiteral("不能读取文件%1。").arg(info.fileName())
                                         : refused);
    }
    // A curve of records that do not look like their kind's would be drawn from garbage.
    if (read.doubts.unlikeItsKind())
        return warning(read.doubts.unlikeItsKindNotice() +
                       QStringLiteral("\n文件%1没有对比。").arg(info.fileName()));

    RowTable& t = s.view.CompareTable;
    t = read.session->test.RecordTable;
    const int records =
        static_cast<int>(std::clamp<qint64>(read.doubts.wholeRecords, 0, RowTable::RowCount - 1));
    t[records].Time.setAscii(ReadingEndMark);
    t[records].RawTime.setAscii(ReadingEndMark);
    t[records].LsTime.setAscii(LsEndMark);
    int readings = 0;
    while (readings < RowTable::RowCount && !t[readings].Time.is(ReadingEndMark)) ++readings;
    s.view.CompareState = readings;
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> on = headerNumber(t, gaugeInUseItem(i));
        s.view.CompareChannelEnabled[std::size_t(i)] = on ? static_cast<int>(*on) : 1;
    }
    walkComparedLevels(s, path);
    curve = reduceComparedRows(t);
    // What the open says of the file (cut short, readings that are no number or no clock time)
    // goes with its curve, or with the refusal of a file that gives none.
    curve.notice = read.notice();
    if (curve.points.empty()) {
        const QString none = QStringLiteral("文件%1没有可对比的数据！").arg(info.fileName());
        return warning(curve.notice.isEmpty() ? none : curve.notice + u'\n' + none);
    }
    curve.name = headerText(t, HeaderItem::PileOrTestNumber).trimmed();
    curve.fileName = info.fileName();
    return std::nullopt;
}

namespace {

// Names the compared curves: the pile number, or the file name where another curve on the
// chart has the same pile number.
void nameComparedCurves(ViewState& view) {
    const int last = std::min(view.CompareCount, static_cast<int>(view.CompareSlotNames.size()));
    const QString openTest = view.CompareSlotNames[0].trimmed();
    for (int k = 1; k < last; ++k) {
        const QString& pile = view.CompareSlotPileNumbers[std::size_t(k)];
        bool shared = pile == openTest;
        for (int other = 1; other < last && !shared; ++other)
            shared = other != k && view.CompareSlotPileNumbers[std::size_t(other)] == pile;
        const QString& file = view.CompareSlotFileNames[std::size_t(k)];
        view.CompareSlotNames[std::size_t(k)] = shared && !file.isEmpty() ? file : pile;
    }
}

} // namespace

void addComparedCurve(ViewState& view, ChartContext& context, ComparedCurve curve) {
    const auto lastRow = static_cast<int>(curve.points.size()) - 1;
    if (!context.CompareActive) {
        context.LevelSummaryDown = std::move(curve.points);
        context.CompareLastRow1 = lastRow;
        context.CompareMaxLoad = curve.maxLoad;
        context.CompareActive = true;
        view.CompareCount = 2;
    } else if (!context.CompareActive2) {
        context.LevelSummaryUp = std::move(curve.points);
        context.CompareLastRow2 = lastRow;
        context.CompareMaxLoad2 = curve.maxLoad;
        context.CompareActive2 = true;
        view.CompareCount = 3;
    } else {
        view.CompareCount = std::min(std::max(view.CompareCount, 3) + 1, MaxCurves);
        const int j = view.CompareCount - 3;
        if (curve.points.size() > std::size_t(SlotPointLimit))
            curve.points.resize(std::size_t(SlotPointLimit));
        context.ComparePoints[std::size_t(j - 1)] = std::move(curve.points);
        context.CompareSlotMaxLoads[std::size_t(j + 2)] = curve.maxLoad;
    }
    const auto slot = std::size_t(view.CompareCount - 1);
    view.CompareSlotPileNumbers[slot] = curve.name;
    view.CompareSlotFileNames[slot] = curve.fileName;
    nameComparedCurves(view);
}

void closeComparison(ViewState& view, ChartContext& context, bool testOpen) {
    context.CompareActive = context.CompareActive2 = false;
    context.LevelSummaryDown.clear();
    context.LevelSummaryUp.clear();
    context.CompareLastRow1 = context.CompareLastRow2 = -1;
    context.CompareMaxLoad = context.CompareMaxLoad2 = 0;
    for (auto& slot : context.ComparePoints) slot.clear();
    context.CompareSlotMaxLoads.fill(0);
    for (std::size_t i = 1; i < view.CompareSlotNames.size(); ++i) {
        view.CompareSlotNames[i].clear();
        view.CompareSlotPileNumbers[i].clear();
        view.CompareSlotFileNames[i].clear();
    }
    // The open test stays one curve of its own (its label is kept for the next comparison).
    view.CompareCount = testOpen ? 1 : 0;
}

ComparedReach comparedReach(const SessionParts& s, const ChartContext& context) {
    ComparedReach reach;
    const auto take = [&reach](const std::vector<LevelSummaryRow>& points, int lastRow) {
        const int last = std::min(lastRow, static_cast<int>(points.size()) - 1);
        for (int r = 0; r <= last; ++r) {
            const LevelSummaryRow& point = points[static_cast<std::size_t>(r)];
            reach.settlements.include(static_cast<float>(point.CumulativeSettlement));
            if (std::isfinite(point.Load))
                reach.largestLoad = std::max(reach.largestLoad, point.Load);
        }
    };
    if (context.CompareActive) take(context.LevelSummaryDown, context.CompareLastRow1);
    if (context.CompareActive2) take(context.LevelSummaryUp, context.CompareLastRow2);
    const int slotCount =
        std::min(s.view.CompareCount - 3, static_cast<int>(context.ComparePoints.size()));
    for (int j = 0; j < slotCount; ++j)
        take(context.ComparePoints[static_cast<std::size_t>(j)], SlotPointLimit - 1);
    return reach;
}

CommandResult CompareCurves(Session& s, ChartContext& context, Asker& asker) {
    if (!s.isOpen()) return {};
    // Records of their own draw no compared curve (the self-balanced series share the first two
    // slots' storage; horizontal tests have no Q-s chart): their menus do not offer the command.
    if (const Family* family = findFamily(s.test); !family || !family->records.ordinaryRecords)
        return {};
    const QStringList paths = asker.openFileNames(QStringLiteral("打开文件"), CompareFileFilter, 2);
    if (paths.isEmpty()) return {};
    // The room left beside the open test; with none, one file takes the last curve's place.
    const int room = std::max(MaxCurves - std::max(s.view.CompareCount, 1), 1);
    const auto taken = std::min(paths.size(), static_cast<qsizetype>(room));
    // What is said of each file, in the order chosen: why it was refused, or the open's notice
    // of a file drawn.
    QStringList said;
    int added = 0;
    for (qsizetype i = 0; i < taken; ++i) {
        ComparedCurve curve;
        if (const auto refused = readComparedCurve(s, paths[i], curve)) {
            said << refused->text;
            continue;
        }
        if (!curve.notice.isEmpty()) said << curve.notice;
        addComparedCurve(s.view, context, std::move(curve));
        ++added;
    }
    if (paths.size() > taken)
        said << QStringLiteral("曲线对比最多%1个文件，其余%2个文件未对比。")
                    .arg(MaxCurves - 1)
                    .arg(paths.size() - taken);
    CommandResult out;
    if (!said.isEmpty()) out.message = warning(said.join(u'\n'));
    if (added == 0) return out;
    out.change = Change::View;
    out.refresh = Refresh::Curve;
    out.curve = 1;
    s.view.CurveView = 1;
    return out;
}

CommandResult CloseCurveCompare(Session& s, ChartContext& context) {
    closeComparison(s.view, context, s.isOpen());
    CommandResult out;
    out.change = Change::View;
    out.refresh = Refresh::Curve;
    out.curve = 1;
    s.view.CurveView = 1;
    return out;
}

} // namespace vrt
