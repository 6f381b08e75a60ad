// The s-lgt command and the chart on the standard decades of minutes.
#include "SlgtChart.h"

#include "SlgtCurves.h"
#include "SlgtFrame.h"

#include "model/Session.h"
#include "model/StandardCodes.h"
#include "platform/ChartCanvas.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace vrt {

namespace {

bool among(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool within(int code, int first, int last) {
    return code >= first && code <= last;
}

// The families whose s-lgt chart is drawn apart from this one, in the order they are tested,
// and what the command says while that chart is not available yet.
std::optional<QString> otherFamily(const Session& s) {
    const int code = s.StandardCode;
    if (s.DataKind == DataKindCode::SelfBalanced)
        return QStringLiteral("此版本暂不能显示自平衡试验s-lgt曲线。");
    if (among(code, {111, 55, 56, 42})) return QStringLiteral("此版本暂不能显示锚杆曲线。");
    if (among(code, {13, 19, 22, 70, 81, 115, 118, 140, 147, 152, 154, 169, 178, 183}))
        return QStringLiteral("此版本暂不能显示该规范的s-lgt曲线。");
    if (s.TestTypeCode == TestType::Uplift) return QStringLiteral("此版本暂不能显示抗拔曲线。");
    if (among(code, {130, 131, 240, 241}) || within(code, 222, 233) || within(code, 267, 269) ||
        within(code, 277, 279) || within(code, 281, 283) || among(code, {289, 293}))
        return QStringLiteral("此版本暂不能显示锚杆蠕变曲线。");
    if (within(code, 124, 135) || among(code, {205, 206, 264}))
        return QStringLiteral("此版本暂不能显示锚杆曲线。");
    return std::nullopt;
}

void drawStandardChart(const Session& s, ChartCanvas& canvas) {
    const double settlementStep = slgtSettlementStep(s);
    const SlgtScale scale = SlgtScale::standard(s.MaxElapsedMinutes, settlementStep);
    drawSlgtFrame(canvas);
    drawSlgtDecades(scale, canvas);
    drawSlgtSettlementAxis(s, settlementStep, canvas);
    if (s.CurrentFilePath.isEmpty()) return;
    setSlgtCurvePen(s, canvas);
    if (s.SettingsTable.number(60, Field::C) == 0)
        drawSlgtLoadingCurves(s, scale, canvas);
    else
        drawSlgtUnloadingCurves(s, scale, canvas);
}

} // namespace

CommandResult DrawChartlgt_Click(const Session& s, const ChartContext& context,
                                 ChartCanvas& canvas) {
    if (std::optional<QString> message = otherFamily(s)) return CommandResult::note(*message);
    if (s.SettingsTable.number(72, Field::A) == 1)
        DrawChartlgt_Clickmax(s, context, canvas);
    else
        drawStandardChart(s, canvas);
    return CommandResult::viewShown();
}

} // namespace vrt
