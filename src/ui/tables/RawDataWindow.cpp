// The raw data window: the table and panel are built once from the test when it opens.
#include "ui/tables/RawDataWindow.h"
#include "ui/app/ScreenFit.h"

#include "core/model/SessionParts.h"
#include "ui/tables/GridTableModel.h"
#include "ui/tables/GridView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace vrt {

namespace {

// Tops of the panel lines 0 to 11 (twips); 3 is hidden and never written.
constexpr std::array<int, 12> LineTops{570,  915,  1260, 8880, 3075, 3420,
                                       3765, 4125, 4470, 4815, 1605, 5160};
// Elements 81 to 88 in order, in twips, so index 0 is element 81.
constexpr std::array<int, 8> ChannelTops{5640, 6030, 6420, 6810, 7215, 7605, 7995, 8385};
constexpr int PanelLeft = 16185;
constexpr int PanelWidth = 2955;

} // namespace

// A twip is 1/1440 inch, so the layout scales with the screen's logical DPI. Integer division
// drops the fraction: at 96 DPI a top of 570 gives 38 pixels and 915 gives 61.
int RawDataWindow::px(int twips) const {
    return twips * logicalDpiX() / 1440;
}

RawDataWindow::RawDataWindow(const SessionParts& s, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral(" 原始数据"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    setFixedSize(px(19230), px(11000)); // the outer 19470 by 11415 less the frame

    auto* title = new QLabel(QStringLiteral(" 原 始 数 据 表"), this);
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSize(15);
    title->setFont(titleFont);
    title->setGeometry(px(2790), px(150), px(3225), px(375));

    GridModel grid;
    shape_ = buildRawDataTable(s, grid);
    model_ = new GridTableModel(this);
    view_ = new GridView(this);
    QFont gridFont(QStringLiteral("宋体"));
    gridFont.setPointSize(9);
    view_->setFont(gridFont);
    view_->setGeometry(px(180), px(570), px(15780), px(10320));
    view_->setModel(model_);
    // The grid is moved into the model here, so the local one must not be read afterwards; the
    // layout below takes its data from the model's grid.
    model_->setGrid(std::move(grid));
    applyGridLayout(*view_, model_->grid());
    // The table opens at its last raw reading.
    const QModelIndex last = model_->index(model_->rowCount() - 1, 0);
    // A table without rows asks for row -1; the check then skips the scroll.
    if (last.isValid()) view_->scrollTo(last);

    const RawDataPanel panel = rawDataPanel(s);
    // A label is made for the hidden element 3 too, so that the array index stays equal to the
    // element number.
    for (int e = 0; e < 12; ++e) {
        auto* line = new QLabel(this);
        line->setGeometry(px(PanelLeft), px(LineTops[std::size_t(e)]), px(PanelWidth), px(345));
        lines_[std::size_t(e)] = line;
    }
    lines_[0]->setText(panel.bore);
    lines_[1]->setText(panel.date);
    lines_[2]->setText(panel.number);
    lines_[3]->hide();
    lines_[4]->setText(panel.jackFirst);
    lines_[5]->setText(panel.jackSecond);
    for (int k = 0; k < 4; ++k) lines_[std::size_t(6 + k)]->setText(panel.sensor[std::size_t(k)]);
    lines_[10]->setText(panel.pressureMode);
    // Without a plate area the label stays in place, empty and hidden, so panelLine(11) still
    // returns it.
    lines_[11]->setText(panel.plateArea.value_or(QString()));
    lines_[11]->setVisible(panel.plateArea.has_value());
    for (int k = 0; k < 8; ++k) {
        auto* line = new QLabel(panel.channels[std::size_t(k)], this);
        line->setGeometry(px(PanelLeft), px(ChannelTops[std::size_t(k)]), px(PanelWidth), px(345));
        channelLines_[std::size_t(k)] = line;
    }

    // The jack number may run over several lines.
    jackNumber_ = new QPlainTextEdit(panel.jackNumber, this);
    jackNumber_->setReadOnly(true);
    // The default document margin would indent the text against the labels above and below.
    jackNumber_->document()->setDocumentMargin(0);
    jackNumber_->setFrameShape(QFrame::NoFrame);
    jackNumber_->setStyleSheet(QStringLiteral("background: palette(button);"));
    // Fills the gap between element 10, which ends at 1605 + 345 = 1950, and element 4, which
    // starts at 3075; this box ends at 1954 + 1095 = 3049.
    jackNumber_->setGeometry(px(PanelLeft), px(1954), px(PanelWidth), px(1095));

    auto* leave = new QPushButton(QStringLiteral("退出"), this);
    leave->setGeometry(px(17820), px(10440), px(1200), px(450));
    // Buttons in a dialog are auto-default, so Enter would otherwise close the window.
    leave->setAutoDefault(false);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    fitToScreen(*this);
}

// The reference points into the window's own model, so it must not outlive the window.
const GridModel& RawDataWindow::table() const {
    return model_->grid();
}

// Channel elements are shifted down by 81: 81 gives index 0 and 88 gives index 7. Numbers outside
// both ranges give null, while 3 gives the hidden label.
QLabel* RawDataWindow::panelLine(int element) const {
    if (element >= 0 && element < 12) return lines_[std::size_t(element)];
    if (element >= 81 && element <= 88) return channelLines_[std::size_t(element - 81)];
    return nullptr;
}

} // namespace vrt
