// The mark command, the mark dialog's logic and the location of a mark on the curve.
#include "core/charts/CurveMarks.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartPointer.h"
#include "core/charts/CurveViews.h"
#include "core/family/Family.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardFacts.h"

#include <cmath>

namespace vrt {

namespace {

// Mark k (1 to 4) keeps its load, displacement and text in boxes 3k - 3, 3k - 2 and 3k - 1.
int loadBox(int k) {
    return 3 * k - 3;
}
int displacementBox(int k) {
    return 3 * k - 2;
}
int textBox(int k) {
    return 3 * k - 1;
}
bool isNumberBox(int index) {
    return index % 3 != 2;
}
// The header item box `index` stands for.
ItemPlace boxItem(int index) {
    const int mark = index / 3;
    switch (index % 3) {
    case 0:
        return markLoadItem(mark);
    case 1:
        return markDisplacementItem(mark);
    default:
        return markTextItem(mark);
    }
}

// A box counts as given when it holds a number other than 0.
double boxNumber(const QString& text) {
    return toNumber(text.trimmed()).value_or(0);
}

// The location rules on one column against the other: `along` is where the value is looked up,
// `result` the column read off there.
template <typename Along, typename Result>
std::optional<float> locate(const std::vector<LevelSummaryRow>& levels, float value, Along along,
                            Result result) {
    const int n = static_cast<int>(levels.size()) - 1;
    if (n < 0) return std::nullopt;
    const auto a = [&](int i) { return static_cast<float>(along(levels[std::size_t(i)])); };
    const auto r = [&](int i) { return static_cast<float>(result(levels[std::size_t(i)])); };
    std::optional<float> found;
    for (int i = 1; i <= std::max(n, 1); ++i) {
        if (a(i - 1) == value) {
            found = r(i - 1);
            break;
        }
        // Before the first level the curve is the line from the origin (for a single level too).
        if (i == 1 && value <= a(0) && a(0) != 0) {
            found = r(0) * value / a(0);
            break;
        }
        if (i <= n && a(i - 1) < value && value < a(i)) {
            found = r(i - 1) + (value - a(i - 1)) * (r(i) - r(i - 1)) / (a(i) - a(i - 1));
            break;
        }
    }
    if (a(n) == value) found = r(n);
    if (found && !std::isfinite(*found)) return std::nullopt;
    return found;
}

} // namespace

std::optional<float> loadAtDisplacement(const std::vector<LevelSummaryRow>& levels, float s) {
    return locate(
        levels, s, [](const LevelSummaryRow& l) { return l.CumulativeSettlement; },
        [](const LevelSummaryRow& l) { return l.Load; });
}

std::optional<float> displacementAtLoad(const std::vector<LevelSummaryRow>& levels, float q) {
    return locate(
        levels, q, [](const LevelSummaryRow& l) { return l.Load; },
        [](const LevelSummaryRow& l) { return l.CumulativeSettlement; });
}

std::optional<float> loadAtDisplacementActual(const SessionParts& session, float s) {
    const StoredTest& t = session.test;
    const int code = t.StandardCode;
    // A reading without a gauge reading the average holds sits at 0, as one without gauges.
    const auto average = [&](const RecordRow& row) {
        GaugeAverage sum(code);
        for (int g = 0; g < 4; ++g)
            if (t.ChannelEnabled[std::size_t(g)])
                sum.add(row.Values[std::size_t(Value::Gauge1 + g)]);
        return sum.mean().value_or(0.0);
    };
    const int last = std::min(t.ReadingCount, RowTable::RowCount - 1);
    for (int i = 0; i <= last; ++i) {
        const RecordRow& row = t.RecordTable[i];
        if (row.Time.is(LevelStartMark)) continue;
        const float rounded = RoundForStandard(static_cast<float>(average(row)), code);
        if (toNumber(FormatSettlement(rounded, code)) == std::optional<double>(double(s)))
            return row.Values[0];
    }
    std::optional<float> found;
    double previous = 0;
    for (int i = 0; i <= last; ++i) {
        const double m = average(t.RecordTable[i]);
        if (previous < s && s < m) {
            if (i > 0) {
                const double l0 = t.RecordTable[i - 1].Values[0];
                const double l1 = t.RecordTable[i].Values[0];
                found = static_cast<float>(l0 + (l1 - l0) * (s - previous) / (m - previous));
            }
            break;
        }
        previous = m;
    }
    const auto& levels = session.derived.LevelSummary;
    if (!levels.empty() && static_cast<float>(levels.back().CumulativeSettlement) == s)
        found = static_cast<float>(levels.back().Load);
    return found;
}

std::optional<std::pair<float, float>> markProposal(const SessionParts& s,
                                                    const HoverState& hover) {
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    if (hover.DragLevelSaved < 0 || hover.DragLevelSaved >= static_cast<int>(levels.size()))
        return std::nullopt;
    const LevelSummaryRow& level = levels[static_cast<std::size_t>(hover.DragLevelSaved)];
    const float load = static_cast<float>(level.Load);
    const float settlement =
        FormatSettlement(static_cast<float>(level.CumulativeSettlement), s.test.StandardCode)
            .toFloat();
    if (!(load > 0 && settlement > 0)) return std::nullopt; // no mark stands at the origin
    return std::make_pair(load, settlement);
}

MarkCommandStart startMarkCommand(const SessionParts& s, const HoverState& hover, Asker& asker) {
    if (!s.isOpen()) return MarkCommandStart::Nothing;
    // The marks of a family with curves of its own (horizontal tests) come with its charts; a
    // family drawing its own chart in the Q-s place (self-balanced tests) has none there.
    const FamilyCurves& curves = familyOf(s.test).curves;
    if (!curves.verticalCurves || curves.qsChart || s.view.CurveView != QsCurve)
        return MarkCommandStart::Nothing;
    if (!markProposal(s, hover)) return MarkCommandStart::Dialog;
    switch (asker.ask(QStringLiteral("提示！"), QStringLiteral("在当前位置标记？"),
                      Buttons::YesNoCancel, Answer::Yes, Icon::Question)) {
    case Answer::Yes:
        return MarkCommandStart::DialogWithProposal;
    case Answer::No:
        return MarkCommandStart::Dialog;
    default:
        return MarkCommandStart::Nothing;
    }
}

CurveMarkForm::CurveMarkForm(const SessionParts& s)
    : maxLoad_(s.derived.MaxLoad), standardCode_(s.test.StandardCode) {
    for (int i = 0; i < BoxCount; ++i) {
        QString text = headerText(s.test.RecordTable, boxItem(i)).trimmed();
        if (isNumberBox(i) && !isNumeric(text)) text = QStringLiteral("0");
        if (text.startsWith(u'?') || text == QStringLiteral("b\u0001")) text.clear();
        boxes_[std::size_t(i)] = text;
    }
}

QString CurveMarkForm::loadText(float load) const {
    if (maxLoad_ < 1000) return formatNumber(load, u"##0.00");
    if (maxLoad_ < 10000) return formatNumber(load, u"##0.0");
    return formatNumber(load, u"##0");
}

void CurveMarkForm::leaveBox(int index) {
    if (!isNumberBox(index)) return;
    QString& text = boxes_.at(std::size_t(index));
    if (!isNumeric(text.trimmed())) text = QStringLiteral("0");
    if (index % 3 == 1) text = FormatSettlement(static_cast<float>(boxNumber(text)), standardCode_);
}

int CurveMarkForm::propose(float load, float settlement) {
    int k = 4;
    for (int m = 1; m <= 3; ++m)
        if (boxNumber(box(loadBox(m))) == 0) {
            k = m;
            break;
        }
    setBox(loadBox(k), loadText(load));
    setBox(displacementBox(k), formatNumber(settlement, u"##0.00"));
    // A new point is a new mark: the texts of the marks after it (its own, but for the second)
    // belonged to other points.
    for (int m = (k == 2 ? 3 : k); m <= 4; ++m) boxes_[std::size_t(textBox(m))].clear();
    return k;
}

void CurveMarkForm::setClearAll(bool on) {
    clearAll_ = on;
    for (int k = 1; k <= 4; ++k) {
        setBox(loadBox(k), QStringLiteral("0"));
        setBox(displacementBox(k), QStringLiteral("0"));
        boxes_[std::size_t(textBox(k))].clear();
    }
}

CommandResult CurveMarkForm::accept(Session& s) {
    QStringList notReached;
    const auto given = [](const QString& text) { return boxNumber(text) != 0; };
    for (int k = 1; k <= 4; ++k) {
        const double displacement = boxNumber(box(displacementBox(k)));
        if (given(box(loadBox(k))) || !(displacement > 0)) continue;
        const auto markDisplacement = static_cast<float>(displacement);
        const bool actual =
            s.options.SettingsTable.flag(Setting::MarksByActualLoad) && markDisplacement >= 40;
        const auto load = actual ? loadAtDisplacementActual(s, markDisplacement)
                                 : loadAtDisplacement(s.derived.LevelSummary, markDisplacement);
        if (load) {
            setBox(loadBox(k), loadText(*load));
        } else {
            setBox(loadBox(k), QString());
            notReached << QStringLiteral("标记%1的位移").arg(k);
        }
    }
    for (int k = 1; k <= 4; ++k) {
        const double load = boxNumber(box(loadBox(k)));
        if (given(box(displacementBox(k))) || !(load > 0)) continue;
        const auto found = displacementAtLoad(s.derived.LevelSummary, static_cast<float>(load));
        if (found) {
            setBox(displacementBox(k), formatNumber(*found, u"#0.00"));
        } else {
            setBox(displacementBox(k), QString());
            notReached << QStringLiteral("标记%1的荷载").arg(k);
        }
    }
    const RowTable before = s.test.RecordTable;
    for (int i = 0; i < BoxCount; ++i)
        setHeaderText(s.test.RecordTable, boxItem(i), clearAll_ ? QString() : box(i).left(60));
    CommandResult out;
    // Marks confirmed as they were leave the test as it was: no change to save, no undo step.
    if (!(s.test.RecordTable == before)) {
        s.DataModified = true;
        out.change = Change::Test;
        out.undo = UndoStep::Push;
    } else {
        out.change = Change::View;
    }
    out.refresh = Refresh::Curve | Refresh::Menus;
    if (!notReached.isEmpty())
        out.message = CommandResult::note(notReached.join(QStringLiteral("、")) +
                                          QStringLiteral("在曲线上未达到，该标记不绘制。"))
                          .message;
    return out;
}

} // namespace vrt
