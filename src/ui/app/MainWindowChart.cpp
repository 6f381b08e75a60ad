// The main window's chart interaction: the readout and hover of every pointer move, the drag of
// a curve point (each move and the release run as commands, the release as one undo step), the
// curve menu on a right press, the zoom commands and the two scale bars.
#include "core/app/CommandRegistry.h"
#include "core/charts/ChartPointer.h"
#include "core/charts/ChartScales.h"
#include "core/charts/PointDrag.h"
#include "core/model/Session.h"
#include "ui/app/MainWindow.h"
#include "ui/charts/ChartView.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

namespace vrt {

namespace {

// A step of the drag, run by the command runner so that a failure puts the test back.
class ChartCommand : public Command {
public:
    explicit ChartCommand(std::function<CommandResult(Session&)> work, bool changesTest = true)
        : work_(std::move(work)), changesTest_(changesTest) {}
    CommandResult run(Session& s, Asker&) override { return work_(s); }
    bool mayChangeTest() const override { return changesTest_; }

private:
    std::function<CommandResult(Session&)> work_;
    bool changesTest_;
};

int twipsInPixels(int twips, double dpi) {
    return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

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

    displacementBar_ = new QScrollBar(Qt::Horizontal, chart_);
    displacementBar_->setRange(ScaleBars::DisplacementMin, ScaleBars::DisplacementMax);
    displacementBar_->setPageStep(100);
    loadBar_ = new QScrollBar(Qt::Horizontal, chart_);
    loadBar_->setRange(ScaleBars::LoadMin, ScaleBars::LoadMax);
    loadBar_->setPageStep(1);
    for (QScrollBar* bar : {displacementBar_, loadBar_}) bar->setCursor(Qt::ArrowCursor);
    showScaleBars();
    connect(displacementBar_, &QScrollBar::valueChanged, this,
            [this](int position) { scaleBarMoved(false, position); });
    connect(loadBar_, &QScrollBar::valueChanged, this,
            [this](int position) { scaleBarMoved(true, position); });
}

void MainWindow::placeScaleBars() {
    const double dpi = logicalDpiX();
    displacementBar_->setGeometry(4, 4, twipsInPixels(495, dpi), twipsInPixels(195, dpi));
    loadBar_->setGeometry(chart_->width() * 7 / 8, 4, twipsInPixels(465, dpi),
                          twipsInPixels(195, dpi));
}

void MainWindow::showScaleBars() {
    // Placing a bar from here is no change of the user's.
    const QSignalBlocker a(displacementBar_), b(loadBar_);
    displacementBar_->setValue(chartContext_.Bars.displacementPosition);
    loadBar_->setValue(chartContext_.Bars.loadPosition);
    loadBar_->setSingleStep(chartContext_.Bars.loadArrowStep);
}

void MainWindow::scaleBarMoved(bool load, int position) {
    ChartCommand change([this, load, position](Session& s) {
        return load ? loadBarChanged(s, chartContext_.Bars, position)
                    : displacementBarChanged(s, chartContext_.Bars, position);
    });
    runner_->run(change);
    showScaleBars();
}

void MainWindow::registerChartCommands() {
    using Zoom = CommandResult (*)(const SessionParts&, float&);
    const std::pair<const char*, Zoom> zooms[] = {
        {"miCfd", chartZoomIn}, {"miCsx", chartZoomOut}, {"miChsym", chartZoomReset}};
    for (const auto& [key, zoom] : zooms)
        commands_.add(QString::fromLatin1(key), std::make_unique<ChartCommand>(
                                                    [this, zoom](Session& s) {
                                                        CommandResult out =
                                                            zoom(s, menuContext_.ChartZoom);
                                                        chart_->setZoom(menuContext_.ChartZoom);
                                                        forgetPointerReading();
                                                        return out;
                                                    },
                                                    false));
}

void MainWindow::chartMoved(QPointF at) {
    const std::optional<PlotMapping>& mapping = chart_->displayList().mapping();
    if (chartContext_.Drag.active) {
        if (!mapping) return;
        const PlotMapping plot = *mapping;
        QString caption;
        ChartCommand step([&](Session& s) {
            caption = dragPointTo(s, plot, at.x(), at.y(), chartContext_.Drag);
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
    chart_->setCursor(readout.shape == PointerShape::UpDown      ? Qt::SizeVerCursor
                      : readout.shape == PointerShape::LeftRight ? Qt::SizeHorCursor
                                                                 : Qt::ArrowCursor);
}

void MainWindow::forgetPointerReading() {
    // A drag draws the chart anew at each move and writes its own readout.
    if (chartContext_.Drag.active || !readout_) return;
    readout_->clear();
    chartContext_.Hover.PointHovered = false;
    chart_->setCursor(Qt::ArrowCursor);
}

void MainWindow::chartPressed(Qt::MouseButton button, QPointF, QPoint global) {
    if (!session_->isOpen()) return;
    if (button == Qt::RightButton) {
        applyToolStates();
        if (QMenu* menu = menus_[QStringLiteral("mnuCurve")]) menu->popup(global);
        return;
    }
    // A press while a value is typed into the grid ends that edit (or keeps its refused text)
    // and drags nothing: the point under the pointer was one of the test before the edit.
    if (button == Qt::LeftButton && grid_->isEditing()) {
        grid_->finishEditing();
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
