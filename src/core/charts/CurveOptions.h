// The logic of the curve options dialog "曲线设置": the drawing options kept in the settings
// file, and the axis steps of the open test, automatic or fixed by hand. The dialog previews
// every change of the steps on the chart at once and is a transaction: OK keeps what it shows,
// Cancel and the close box put the test back as it was when the dialog opened.
#pragma once

#include "core/app/CommandResult.h"
#include "core/model/Settings.h"

#include <QString>
#include <array>
#include <optional>

namespace vrt {

struct FamilyScaleControls;
struct Session;

// One option of the dialog: its caption, and the setting that holds it ("1" when the check box
// is set or the second option of a pair is chosen).
struct CurveOption {
    const char16_t* caption;
    Setting setting;
};

class CurveOptionsForm {
public:
    static constexpr int OptionCount = 11;
    // The three option pairs first (Q-s, s-lgQ, s-lgt abscissa: "五段"/"分级数", "标准"/"简洁"),
    // then the eight check boxes top to bottom.
    static const std::array<CurveOption, OptionCount>& options();

    // Opening: the options from their records, the steps and their mode as the open test has
    // them (the automatic-axes option without an open test); opening changes nothing.
    explicit CurveOptionsForm(Session& s);

    bool option(int index) const { return options_.at(std::size_t(index)); }
    void setOption(int index, bool on) { options_.at(std::size_t(index)) = on; }

    // "系统自动调整": automatic steps are computed afresh; cleared, the boxes take the steps.
    bool automatic() const { return automatic_; }
    void setAutomatic(bool on);
    // The axis boxes can be edited (steps fixed by hand on a test whose steps this dialog sets).
    bool boxesEnabled() const;
    // The maxima of the axes: five steps of load, five of displacement (ten each on the charts
    // of a family with scales of its own).
    const QString& loadBox() const { return loadBox_; }
    const QString& settlementBox() const { return settlementBox_; }
    // An edit of a box: while the steps are fixed by hand, a number sets its step at once (a
    // preview) and the test counts as modified; a text that is no number leaves the step.
    void editLoadBox(const QString& text);
    void editSettlementBox(const QString& text);

    // Before "确定": while the boxes are in use, each must hold an axis maximum above 0, and a
    // load maximum typed must be one the charts draw (ten load steps at least on the horizontal
    // charts). The box refused (0 the load box, 1 the displacement box) with the message that
    // names it.
    struct BoxRefusal {
        int box = 0;
        QString message;
    };
    std::optional<BoxRefusal> refusedBox() const;

    // "确定": the options into their records and the settings file at `settingsPath` (a
    // failure is told, the options still hold), the steps from the boxes, the recompute. A test
    // whose steps or step mode changed is modified.
    CommandResult accept(const QString& settingsPath = SettingsFilePath());
    // "退出" or the close box: the steps, their mode and the modified mark as they were.
    void cancel();

private:
    void fillBoxes();
    bool stepsInDialog() const;
    const FamilyScaleControls* ownScales() const;
    float boxFactor() const;
    // A box's number as its step (the load step or the displacement step), when it can be one.
    void takeBox(const QString& text, bool load);
    // Why the family's charts would not draw the load box's top as typed; empty when they would.
    QString loadBoxRefusal(const QString& text) const;

    Session& s_;
    std::array<bool, OptionCount> options_{};
    bool automatic_ = true;
    QString loadBox_ = QStringLiteral("100");
    QString settlementBox_ = QStringLiteral("1");
    // Edited by the engineer since the dialog last filled them.
    bool loadEdited_ = false;
    bool settlementEdited_ = false;
    // The test as the dialog found it.
    float loadStep_ = 0;
    float settlementStep_ = 0;
    int timeStep_ = 0;
    float ratioScale_ = 0;
    int loadLevels_ = 0;
    bool manual_ = false;
    bool modified_ = false;
};

} // namespace vrt
