// The marks on the Q-s curve: the mark command ("标记"), the logic of its dialog "标记编辑" with
// four marks of load, displacement and text kept in the header's mark items, and the location
// of a load or a displacement given alone on the test's curve.
#pragma once

#include "core/app/CommandResult.h"
#include "core/model/LevelSummary.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vrt {

struct Session;
struct SessionParts;
struct HoverState;
class Asker;

// The load on the level curve (origin, then levels 0 to n in test order) at displacement `s`:
// the first rising crossing, the last level when it lies exactly there. Nothing when the curve
// never reaches `s`. A single level is reached along the line from the origin.
std::optional<float> loadAtDisplacement(const std::vector<LevelSummaryRow>& levels, float s);
// The displacement on the level curve at load `q`, by the same rules with the roles exchanged.
std::optional<float> displacementAtLoad(const std::vector<LevelSummaryRow>& levels, float q);
// The load that was applied when the average of the enabled gauges 1# to 4# of the readings
// reached `s` (displacements of 40 mm and more with the curve option of
// Setting::MarksByActualLoad).
std::optional<float> loadAtDisplacementActual(const SessionParts& session, float s);

// The point of the curve last under the pointer (the level the hover last found, its load and its
// settlement as the readout shows it), which the mark command proposes; nothing when no point of
// the open test's curve has been under the pointer. Where the pointer went afterwards (off the
// curve, off the chart to reach the menu) does not count.
std::optional<std::pair<float, float>> markProposal(const SessionParts& s, const HoverState& hover);

// What the mark command does: nothing without a test or off the Q-s chart of a vertical test;
// otherwise, when a point of the curve was under the pointer (markProposal), asks
// "在当前位置标记？" (Yes proposes that point, Cancel ends the command).
enum class MarkCommandStart { Nothing, Dialog, DialogWithProposal };
MarkCommandStart startMarkCommand(const SessionParts& s, const HoverState& hover, Asker& asker);

class CurveMarkForm {
public:
    static constexpr int BoxCount = 12; // load, displacement and text of marks 1 to 4

    // Loads the boxes from the mark items; a stored text beginning with "?" shows empty.
    explicit CurveMarkForm(const SessionParts& s);

    const QString& box(int index) const { return boxes_.at(std::size_t(index)); }
    void setBox(int index, const QString& text) { boxes_.at(std::size_t(index)) = text; }
    // The box has lost the focus: a load or displacement that is no number becomes "0", a
    // displacement is shown with the standard's decimals.
    void leaveBox(int index);
    // The point under the pointer in the first free mark (mark 4 when 1 to 3 are taken); returns
    // the mark's number (1 to 4), whose text box the dialog puts first.
    int propose(float load, float settlement);
    // "清除标记": the loads and displacements "0", the texts empty; while ticked, OK clears all.
    void setClearAll(bool on);
    bool clearAll() const { return clearAll_; }

    // "确定": locates the values given alone, stores the boxes into the header rows and, when
    // that changed them, marks the test modified (one undo step). A value the curve never
    // reaches is stored empty, so that the mark is not drawn, and the result's note names it.
    CommandResult accept(Session& s);

private:
    QString loadText(float load) const;

    std::array<QString, BoxCount> boxes_;
    bool clearAll_ = false;
    float maxLoad_ = 0;
    int standardCode_ = 0;
};

} // namespace vrt
