// The main window's chart pointer: the readout and hover of every move, the drag of a curve
// point (each move and the release run as commands, the release as one undo step) and the
// curve menu on a right press.
#include "core/app/CommandRegistry.h"
#include "core/charts/ChartPointer.h"
#include "core/charts/PointDrag.h"
#include "ui/app/MainWindow.h"
#include "ui/charts/ChartView.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace vrt {

namespace {

// A step of the drag, run by the command runner so that a failure puts the test back.
class ChartCommand : public Command {
public:
    explicit ChartCommand(std::function<CommandResult(Session&)> work) : work_(std::move(work)) {}
    CommandResult run(Session& s, Asker&) override { return work_(s); }

private:
    std::function<CommandResult(Session&)> work_;
};

} // namespace

void MainWindow::setUpChartPointer() {
    readout_ = new QLabel(this);
    readout_->setMinimumWidth(180);
    statusBar()->addPermanentWidget(readout_);
    chart_->onMove = [this](QPointF at) { chartMoved(at); };
    chart_->onPress = [this](Qt::MouseButton button, QPointF at, QPoint global) {
        chartPressed(button, at, global);
    };
    chart_->onRelease = [this] { chartReleased(); };
}

void MainWindow::chartMoved(QPointF at) {
    const std::optional<PlotMapping>& mapping = chart_->displayList().mapping();
    if (chartContext_.Drag.active) {
        if (!mapping) return;
        const PlotMapping plot = *mapping;
        QString caption;
        ChartCommand step([&](Session& s) {
            caption = dragPointTo(s, plot, at.y(), chartContext_.Drag);
            CommandResult out;
            out.change = Change::Test;
            out.refresh = Refresh::Curve;
            return out;
        });
        runner_->run(step);
        readout_->setText(caption);
        return;
    }
    const PointerReadout readout =
        chartPointerMove(*session_, mapping, at.x(), at.y(), chartContext_.Hover);
    readout_->setText(readout.caption);
    chart_->setCursor(readout.shape == PointerShape::UpDown ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void MainWindow::chartPressed(Qt::MouseButton button, QPointF, QPoint global) {
    if (session_->view.CurrentFilePath.isEmpty()) return;
    if (button == Qt::RightButton) {
        applyToolStates();
        if (QMenu* menu = menus_[QStringLiteral("mnuCurve")]) menu->popup(global);
        return;
    }
    if (button == Qt::LeftButton)
        startPointDrag(*session_, chart_->displayList().mapping(), chartContext_.Hover,
                       chartContext_.Drag);
}

void MainWindow::chartReleased() {
    if (!chartContext_.Drag.active) return;
    ChartCommand release([this](Session& s) { return endPointDrag(s, chartContext_.Drag); });
    runner_->run(release);
}

} // namespace vrt
