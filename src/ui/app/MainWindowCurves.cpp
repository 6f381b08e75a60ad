// The main window's curve dialogs: the curve options ("曲线设置"), the marks ("标记"), the
// anchor T1/T2 times, the picture of the chart ("生成图像") and the curve comparison, each run
// as a command so that a failure puts the test back and a confirmed change is one undo step.
#include "core/app/CommandRegistry.h"
#include "core/charts/CurveCompare.h"
#include "core/charts/CurveMarks.h"
#include "core/family/Family.h"
#include "core/model/Session.h"
#include "render/ChartImageExport.h"
#include "ui/app/MainWindow.h"
#include "ui/charts/ChartView.h"
#include "ui/charts/CreepTimesDialog.h"
#include "ui/charts/CurveMarkDialog.h"
#include "ui/charts/CurveOptionsDialog.h"
#include "ui/charts/HorizontalMarkDialogs.h"

#include <QTimer>

namespace vrt {

namespace {

// Wraps a callable as a Command so that the menu entries below can be written as lambdas. Unlike
// ChartCommand in MainWindowChart.cpp it passes the asker on, and it leaves mayChangeTest() at the
// default of Command, even for entries that only show or export something.
class CurveDialogCommand : public Command {
public:
    explicit CurveDialogCommand(std::function<CommandResult(Session&, Asker&)> work)
        : work_(std::move(work)) {}
    CommandResult run(Session& s, Asker& asker) override { return work_(s, asker); }

private:
    std::function<CommandResult(Session&, Asker&)> work_;
};

} // namespace

// exec() blocks until the dialog closes, so the hook has to be queued first: the zero timer fires
// inside the dialog's own event loop. With the dialog as context object, the call is dropped if
// the dialog is destroyed before the timer fires. A hook that leaves the dialog open keeps exec()
// from returning.
void MainWindow::showCurveDialog(QDialog& dialog) {
    if (curveDialogHook_)
        QTimer::singleShot(0, &dialog, [this, &dialog] { curveDialogHook_(dialog); });
    dialog.exec();
}

// Needs chart_ to exist already, because the double-click handler is set on it here. The lambdas
// read session, hover and view only when they run. A key not added to commands_ makes carriesOut()
// false.
void MainWindow::registerCurveCommands() {
    commands_.add(QStringLiteral("miCzb"),
                  std::make_unique<CurveDialogCommand>([this](Session& s, Asker& asker) {
                      CurveOptionsDialog dialog(
                          s, asker, [this] { redrawCurrentCurve(); }, this);
                      showCurveDialog(dialog);
                      // The exec() code is dropped in showCurveDialog; what the runner gets is the
                      // CommandResult the dialog itself holds.
                      return dialog.result();
                  }));
    commands_.add(QStringLiteral("miCBJ"),
                  std::make_unique<CurveDialogCommand>([this](Session& s, Asker& asker) {
                      // A horizontal test marks its ΔY0/ΔH-H chart and shows the loads at 6
                      // and 10 mm on its H0-t-Y0 chart.
                      if (s.isOpen() && !familyOf(s.test).curves.curveViewCharts.empty()) {
                          if (s.view.CurveView == 1) {
                              HorizontalLoadsDialog loads(s, this);
                              showCurveDialog(loads);
                              return CommandResult();
                          }
                          // View 1 was handled above and view 2 goes on to the marks; with any
                          // other view, such as 3, the command ends with an empty result.
                          if (s.view.CurveView != 2) return CommandResult();
                          std::optional<int> proposal;
                          if (!askHorizontalMarkProposal(chartContext_.Hover, asker, proposal))
                              return CommandResult();
                          HorizontalMarkDialog marks(s, proposal, asker, this);
                          showCurveDialog(marks);
                          return marks.result();
                      }
                      // A copy, so that the question and the proposal use the same reading even if
                      // chartContext_.Hover changes in between.
                      const HoverState hover = chartContext_.Hover;
                      const MarkCommandStart start = startMarkCommand(s, hover, asker);
                      if (start == MarkCommandStart::Nothing) return CommandResult();
                      std::optional<std::pair<float, float>> proposal;
                      if (start == MarkCommandStart::DialogWithProposal)
                          proposal = markProposal(s, hover);
                      CurveMarkDialog dialog(s, proposal, this);
                      showCurveDialog(dialog);
                      return dialog.result();
                  }));
    // A double-click on a point of a horizontal test's ΔY0/ΔH-H chart marks it.
    chart_->onDoubleClick = [this] {
        // Both tests are needed: forgetPointerReading() clears PointHovered but leaves the index,
        // so after a redraw an index of 5 may still stand there from the old drawing. Index 0 is a
        // valid point.
        if (!chartContext_.Hover.PointHovered || chartContext_.Hover.HoverPointIndex < 0) return;
        CurveDialogCommand mark([this](Session& s, Asker&) {
            return markHorizontalPoint(s, chartContext_.Hover.HoverPointIndex);
        });
        // Run directly, as this command has no menu key; it lives on the stack and ends with the
        // handler.
        runner_->run(mark);
    };
    commands_.add(QStringLiteral("miCclearBJ"),
                  std::make_unique<CurveDialogCommand>(
                      [](Session& s, Asker&) { return clearHorizontalMarks(s); }));
    commands_.add(QStringLiteral("miCJxT1time"),
                  std::make_unique<CurveDialogCommand>([this](Session& s, Asker& asker) {
                      if (!s.isOpen()) return CommandResult();
                      CreepTimesDialog dialog(s, asker, this);
                      showCurveDialog(dialog);
                      return dialog.result();
                  }));
    // Opening and closing the comparison work on the same chartContext_, which the pointer and
    // scale bar code also uses.
    commands_.add(QStringLiteral("miCcurveDB"),
                  std::make_unique<CurveDialogCommand>([this](Session& s, Asker& asker) {
                      return CompareCurves(s, chartContext_, asker);
                  }));
    commands_.add(QStringLiteral("miCcurveCloseDB"),
                  std::make_unique<CurveDialogCommand>(
                      [this](Session& s, Asker&) { return CloseCurveCompare(s, chartContext_); }));
    commands_.add(QStringLiteral("miCcurveTX"),
                  std::make_unique<CurveDialogCommand>([this](Session& s, Asker& asker) {
                      // The picture has the chart's size on screen.
                      return exportChartImage(s, chart_->displayList(), chart_->size(), asker);
                  }));
}

} // namespace vrt
