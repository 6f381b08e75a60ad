// The marks of a horizontal test's ΔY0/ΔH-H chart, kept in rows 20 and 21 of its record table,
// and the loads at which its levels reach a displacement.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartPointer.h"
#include "core/family/Family.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QStringList>

#include <cmath>
#include <utility>
#include <vector>

namespace vrt {

HorizontalMark horizontalMark(const SessionParts& s, int which) {
    const RecordRowSP& row = s.test.RecordTableSP[std::size_t(20 + which)];
    HorizontalMark mark;
    mark.point = toInt32(row.Number).value_or(0);
    mark.label = row.Text2.text().trimmed();
    return mark;
}

std::optional<float> horizontalLoadAt(const std::vector<HorizontalLevelRow>& levels,
                                      float displacement) {
    const double d = displacement;
    // The levels at numbers: one whose displacement ("--") or load is none is passed over.
    std::vector<std::pair<double, double>> known; // displacement, load
    for (const HorizontalLevelRow& level : levels) {
        bool ok = false;
        const double shown = level.LowerLoading.toDouble(&ok);
        if (ok && std::isfinite(shown) && std::isfinite(level.Load))
            known.emplace_back(shown, level.Load);
    }
    for (std::size_t k = 0; k < known.size(); ++k) {
        const auto [dk, qk] = known[k];
        if (dk == d) return float(qk);
        if (k == 0 && d <= dk) return dk != 0 ? float(d * qk / dk) : 0.0f;
        if (k + 1 < known.size()) {
            const auto [dn, qn] = known[k + 1];
            if (dk < d && d < dn) return float(qk + (d - dk) * (qn - qk) / (dn - dk));
        }
    }
    return std::nullopt;
}

namespace {

constexpr int FirstMarkRow = 20;
constexpr int MarkLabelLength = 40;
// A first level box of this many characters is shown as "0" when it loses the focus.
constexpr int FirstLevelBoxLength = 6;

CommandResult marksChanged() {
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Curve | Refresh::Menus;
    return out;
}

QString loadShown(float load, float maxLoad) {
    if (maxLoad < 1000) return formatNumber(load, u"##0.00");
    if (maxLoad < 10000) return formatNumber(load, u"##0.0");
    return formatNumber(load, u"##0");
}

// The levels whose points the chart draws, of the first `points`, as the dialog numbers them
// (the level number is the point's place from 1), each run with the loads the chart's load axis
// shows them at: "第1至第8级（40至320 kN）、第10级（400 kN）". The numbers alone were read
// against the chart, which shows loads and no numbers.
QString drawnLevels(const SessionParts& s, int points) {
    const std::vector<HorizontalRatioPoint> all = horizontalRatioPoints(s, horizontalScales(s));
    const std::vector<HorizontalLevelGain> gains = horizontalLevelGains(s);
    const auto drawn = [&](int i) { return i < points && all[std::size_t(i)].drawn; };
    const auto load = [&](int i) {
        const float held =
            i < int(gains.size())
                ? s.test.AvgRecordTableSP[std::size_t(gains[std::size_t(i)].row)].Load
                : 0.0f;
        return singleText(held);
    };
    QStringList runs;
    for (int i = 0; i < points; ++i) {
        if (!drawn(i)) continue;
        const int from = i;
        while (drawn(i + 1)) ++i;
        runs << (i == from ? QStringLiteral("第%1级（%2 kN）").arg(from + 1).arg(load(from))
                           : QStringLiteral("第%1至第%2级（%3至%4 kN）")
                                 .arg(from + 1)
                                 .arg(i + 1)
                                 .arg(load(from), load(i)));
    }
    return runs.join(u'、');
}

} // namespace

HorizontalMarkForm::HorizontalMarkForm(const SessionParts& s, std::optional<int> proposal) {
    int first = horizontalMark(s, 0).point;
    int second = horizontalMark(s, 1).point;
    if (proposal) {
        // The level number is weighed against the stored points: the first mark takes a point
        // at or before it, or short of the second; the second one past both.
        const int level = *proposal + 1;
        if (first == 0 || (second != 0 && (level <= first || level < second)))
            first = *proposal;
        else
            second = *proposal;
    }
    boxes_[0] = first > 0 ? QString::number(first + 1) : QString();
    boxes_[1] = second != 0 ? QString::number(second + 1) : QString();
    const QString firstLabel = horizontalMark(s, 0).label;
    boxes_[2] = firstLabel.isEmpty() ? QStringLiteral("Hcr") : firstLabel;
    boxes_[3] = horizontalMark(s, 1).label;
}

void HorizontalMarkForm::leaveLevelBox(int index) {
    QString& box = boxes_.at(std::size_t(index));
    if (index == 0 && box.trimmed().size() >= FirstLevelBoxLength) box = QStringLiteral("0");
    if (index == 1 && !isNumeric(box)) box = QStringLiteral("0");
}

void HorizontalMarkForm::clearLevels() {
    boxes_[0] = boxes_[1] = QStringLiteral("0");
}

CommandResult HorizontalMarkForm::accept(Session& s) const {
    // A level the chart draws no point for (none there, or one off its frame) would be stored
    // and drawn nowhere: the marks are refused whole, with the levels the chart has.
    const int points = horizontalMarkablePoints(s);
    std::array<qlonglong, 2> levels{};
    QStringList missing;
    for (int k = 0; k < 2; ++k) {
        bool ok = false;
        const QString box = boxes_[std::size_t(k)].trimmed();
        levels[std::size_t(k)] = box.toLongLong(&ok);
        if (!ok) levels[std::size_t(k)] = 0; // no level: the mark is removed
        const qlonglong level = levels[std::size_t(k)];
        // The first point's place is the test's "no mark" (the file keeps a mark as its point
        // less 1): level 1 was taken and stored as no mark without a word.
        if (level == 1)
            return CommandResult::told(
                QStringLiteral("提示"),
                QStringLiteral("第1级不能作标记（标记从第2级起），标记未作改动。"),
                Icon::Exclamation);
        if (level > points || (level > 1 && !horizontalPointMarkable(s, int(level - 1))))
            missing << box;
    }
    if (!missing.isEmpty()) {
        const QString shown = drawnLevels(s, points);
        const QString has = shown.isEmpty() ? QStringLiteral("曲线上还没有点")
                            : shown.startsWith(u"第1级（") && !shown.contains(u'、')
                                ? QStringLiteral("曲线只有%1").arg(shown)
                                : QStringLiteral("曲线有%1").arg(shown);
        return CommandResult::told(
            QStringLiteral("提示"),
            QStringLiteral("曲线上没有第%1级，标记未作改动。%2。").arg(missing.join(u'、'), has),
            Icon::Exclamation);
    }
    for (int k = 0; k < 2; ++k) {
        RecordRowSP& row = s.test.RecordTableSP[std::size_t(FirstMarkRow + k)];
        const qlonglong level = levels[std::size_t(k)];
        row.Number = level <= 0 ? 0.0f : float(level - 1);
        row.Text2.setText(boxes_[std::size_t(2 + k)].trimmed().left(MarkLabelLength));
    }
    s.DataModified = true;
    return marksChanged();
}

CommandResult clearHorizontalMarks(Session& s) {
    if (!s.isOpen() || s.view.CurveView != 2 || familyOf(s.test).curves.curveViewCharts.empty())
        return {};
    s.test.RecordTableSP[FirstMarkRow].Number = 0;
    s.test.RecordTableSP[FirstMarkRow + 1].Number = 0;
    s.DataModified = true;
    return marksChanged();
}

std::array<QString, 4> horizontalMarkLoads(const SessionParts& s) {
    const std::optional<float> at6 = horizontalLoadAt(s.derived.LevelSummarySP, 6);
    const std::optional<float> at10 = horizontalLoadAt(s.derived.LevelSummarySP, 10);
    const float maxLoad = s.derived.MaxLoad;
    // A load of 0.00 would read as one the test measured.
    const auto shown = [maxLoad](std::optional<float> load, float part) {
        return load ? loadShown(*load * part, maxLoad) : QStringLiteral("未达到");
    };
    return {shown(at6, 1), shown(at10, 1), shown(at6, 0.75f), shown(at10, 0.75f)};
}

CommandResult markHorizontalPoint(Session& s, int point) {
    if (!s.isOpen() || familyOf(s.test).curves.curveViewCharts.empty() || point < 0) return {};
    RecordRowSP& firstRow = s.test.RecordTableSP[FirstMarkRow];
    // A first mark that stands on no point drawn (its level was deleted) is free: the chart
    // shows neither mark while it is set.
    const int first = horizontalMark(s, 0).point;
    if (horizontalPointMarkable(s, first)) {
        s.test.RecordTableSP[FirstMarkRow + 1].Number = float(point);
    } else {
        firstRow.Number = float(point);
        if (firstRow.Text2.text().trimmed().isEmpty()) firstRow.Text2.setText(u"Hcr");
    }
    s.DataModified = true;
    CommandResult out = marksChanged();
    out.curve = 2;
    return out;
}

bool askHorizontalMarkProposal(const HoverState& hover, Asker& asker,
                               std::optional<int>& proposal) {
    proposal.reset();
    if (!hover.PointHovered || hover.HoverPointIndex < 0) return true;
    switch (asker.ask(QStringLiteral("提示！"), QStringLiteral("在当前位置标记？"),
                      Buttons::YesNoCancel, Answer::Yes, Icon::Question)) {
    case Answer::Yes:
        proposal = hover.HoverPointIndex;
        return true;
    case Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace vrt
