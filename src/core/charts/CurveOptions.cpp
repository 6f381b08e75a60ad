// The curve options dialog's logic: options, step mode, axis boxes, OK and Cancel.
#include "core/charts/CurveOptions.h"

#include "core/base/BoxText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/family/FamilyScaleControls.h"
#include "core/model/AxisSteps.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <cmath>

namespace vrt {

namespace {

// The vertical charts show five steps on each axis: the boxes hold the axis maxima.
constexpr float BoxFactor = 5;

// A box's number is taken as a step only when it can be one: a step of 0, a negative step or
// one that does not fit a single leaves the axis without a scale.
std::optional<float> stepFromBox(const QString& text, float factor = BoxFactor) {
    const std::optional<double> number = toNumber(text.trimmed());
    if (!number || !(*number > 0)) return std::nullopt;
    const auto step = static_cast<float>(*number / factor);
    if (!std::isfinite(step) || !(step > 0)) return std::nullopt;
    return step;
}

} // namespace

const std::array<CurveOption, CurveOptionsForm::OptionCount>& CurveOptionsForm::options() {
    static const std::array<CurveOption, OptionCount> list{{
        {u"分级数", Setting::QsAxisByLevels},
        {u"简洁", Setting::SlgqAxisConcise},
        {u"简洁", Setting::SlgtAxisConcise},
        {u"Q-s卸载曲线用虚线绘制", Setting::DashedUnloading},
        {u"Q-s曲线标记超过40毫米根据实际荷载标记", Setting::MarksByActualLoad},
        {u"s-lgt曲线每级荷载文字后面显示位移累计沉降", Setting::SlgtCumulativeSettlement},
        {u"s-lgt曲线绘制卸载曲线", Setting::SlgtDrawsUnloading},
        {u"\"手动记录\"的数据绘制在曲线上", Setting::DrawManualReadings},
        {u"锚杆P-s曲线从坐标原点开始绘制", Setting::AnchorCurveFromOrigin},
        {u"锚杆汇总表累计位移减初始荷载的位移初值", Setting::AnchorLessInitialDisplacement},
        {u"水平试验H0-△Y0/△H0曲线绘制不显示连线", Setting::GradientWithoutLines},
    }};
    return list;
}

CurveOptionsForm::CurveOptionsForm(Session& s)
    : s_(s), loadStep_(s.test.AxisStepLoad), settlementStep_(s.test.AxisStepSettlement),
      timeStep_(s.test.TimeAxisStep), ratioScale_(s.test.RatioScaleSP),
      loadLevels_(s.test.LoadLevelsSP), manual_(s.test.ManualAxes), modified_(s.DataModified) {
    const SettingsRecords& settings = s.options.SettingsTable;
    for (int i = 0; i < OptionCount; ++i) {
        const CurveOption& o = options()[std::size_t(i)];
        options_[std::size_t(i)] = settings.flag(o.setting);
    }
    // The box shows the open test's own mode: steps the engineer fixed (by the scale bars, or
    // read from the test's file) stay fixed until the box is ticked. The automatic-axes option
    // is the box's state without such a test.
    automatic_ =
        stepsInDialog() ? !s.test.ManualAxes : settings.number(Setting::AutomaticAxes) != 0;
    fillBoxes();
}

const FamilyScaleControls* CurveOptionsForm::ownScales() const {
    return s_.isOpen() ? familyOf(s_.test).curves.ownScales : nullptr;
}

bool CurveOptionsForm::stepsInDialog() const {
    // A family with charts of its own sets their scales through its own controls; one without
    // such controls has no steps here.
    return s_.isOpen() && (familyOf(s_.test).curves.verticalCurves || ownScales());
}

float CurveOptionsForm::boxFactor() const {
    const FamilyScaleControls* own = ownScales();
    return own ? own->boxFactor : BoxFactor;
}

bool CurveOptionsForm::boxesEnabled() const {
    return stepsInDialog() && !automatic_;
}

QString CurveOptionsForm::loadBoxRefusal(const QString& text) const {
    const FamilyScaleControls* own = ownScales();
    const std::optional<double> maximum = toNumber(text.trimmed());
    if (!own || !own->loadBoxRefusal || !maximum) return {};
    return own->loadBoxRefusal(s_, *maximum);
}

void CurveOptionsForm::fillBoxes() {
    loadEdited_ = settlementEdited_ = false;
    if (!s_.isOpen()) return;
    if (const FamilyScaleControls* own = ownScales()) {
        loadBox_ = own->loadBox(s_);
        settlementBox_ = own->displacementBox(s_);
        return;
    }
    loadBox_ = singleText(s_.test.AxisStepLoad * BoxFactor);
    settlementBox_ = boxText(s_.test.AxisStepSettlement * BoxFactor, u"##0.00");
}

void CurveOptionsForm::setAutomatic(bool on) {
    automatic_ = on;
    if (!stepsInDialog()) return;
    if (const FamilyScaleControls* own = ownScales()) {
        own->setAutomatic(s_, on);
        fillBoxes();
        return;
    }
    s_.test.ManualAxes = !on;
    if (on) {
        chooseAxisSteps(s_);
        fillBoxes();
    }
}

void CurveOptionsForm::takeBox(const QString& text, bool load) {
    const auto step = stepFromBox(text, boxFactor());
    if (!step || (load && !loadBoxRefusal(text).isEmpty())) return;
    if (const FamilyScaleControls* own = ownScales())
        (load ? own->setLoadStep : own->setDisplacementStep)(s_, *step);
    else
        (load ? s_.test.AxisStepLoad : s_.test.AxisStepSettlement) = *step;
}

void CurveOptionsForm::editLoadBox(const QString& text) {
    loadBox_ = text;
    loadEdited_ = true;
    if (!boxesEnabled()) return;
    takeBox(text, true);
    s_.DataModified = true;
}

void CurveOptionsForm::editSettlementBox(const QString& text) {
    settlementBox_ = text;
    settlementEdited_ = true;
    if (!boxesEnabled()) return;
    takeBox(text, false);
    s_.DataModified = true;
}

std::optional<CurveOptionsForm::BoxRefusal> CurveOptionsForm::refusedBox() const {
    if (!boxesEnabled()) return std::nullopt;
    const QString* boxes[] = {&loadBox_, &settlementBox_};
    const char16_t* names[] = {u"X轴荷载最大值", u"Y轴位移最大值"};
    for (int i = 0; i < 2; ++i)
        if (!stepFromBox(*boxes[i], boxFactor()))
            return BoxRefusal{i, QStringLiteral("%1：请输入大于 0 的数字！（现为“%2”）")
                                     .arg(QString::fromUtf16(names[i]), boxes[i]->trimmed())};
    // A top the engineer typed that the charts would not draw; one the dialog filled in (fewer
    // load levels set with the scale bar) is drawn as it shows.
    if (loadEdited_)
        if (QString why = loadBoxRefusal(loadBox_); !why.isEmpty()) return BoxRefusal{0, why};
    return std::nullopt;
}

CommandResult CurveOptionsForm::accept(const QString& settingsPath) {
    SettingsRecords& settings = s_.options.SettingsTable;
    for (int i = 0; i < OptionCount; ++i) {
        const CurveOption& o = options()[std::size_t(i)];
        settings.setText(o.setting, option(i) ? u"1" : u"0");
    }
    // Only the boxes the engineer edited: one as filled in would round its step to the box's
    // digits, and the horizontal load box would undo the levels set with the scale bar.
    if (boxesEnabled()) {
        if (loadEdited_) takeBox(loadBox_, true);
        if (settlementEdited_) takeBox(settlementBox_, false);
    }
    settings.setText(Setting::AutomaticAxes, automatic_ ? u"1" : u"0");
    const SettingsWriteResult written = writeSettingsFile(settings, settingsPath);

    CommandResult out;
    if (s_.isOpen()) {
        StepFailures steps;
        recompute(s_, [&](const std::function<void()>& step) { steps.run(step); });
        const bool stepsChanged =
            s_.test.AxisStepLoad != loadStep_ || s_.test.AxisStepSettlement != settlementStep_ ||
            s_.test.RatioScaleSP != ratioScale_ || s_.test.LoadLevelsSP != loadLevels_ ||
            s_.test.ManualAxes != manual_;
        s_.DataModified = modified_ || stepsChanged;
        // No undo step: undo and redo keep the steps the engineer fixed (as the scale bars').
        out.change = stepsChanged ? Change::Test : Change::View;
        out.refresh = Refresh::Table | Refresh::Curve | Refresh::Menus;
        steps.report(out);
    }
    if (!written.ok) {
        const QString text =
            QStringLiteral("曲线设置未能保存到设置文件：%1\n本次运行中设置仍然有效。")
                .arg(written.error);
        if (out.message.isEmpty())
            out.message = {QStringLiteral("提示"), text, Icon::Exclamation,
                           CommandMessage::Place::Box};
        else
            out.message.text += u'\n' + text;
    }
    return out;
}

void CurveOptionsForm::cancel() {
    s_.test.AxisStepLoad = loadStep_;
    s_.test.AxisStepSettlement = settlementStep_;
    s_.test.TimeAxisStep = timeStep_;
    s_.test.RatioScaleSP = ratioScale_;
    s_.test.LoadLevelsSP = loadLevels_;
    s_.test.ManualAxes = manual_;
    s_.DataModified = modified_;
    // The scales the family works out from the steps follow them back.
    if (ownScales()) recompute(s_);
}

} // namespace vrt
