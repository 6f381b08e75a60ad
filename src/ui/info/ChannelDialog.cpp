// The channel dialog's window: twelve gauge boxes in two rows and the draw-wire box.
#include "ui/info/ChannelDialog.h"
#include "ui/app/ScreenFit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrt {

// Shows the channel choice loaded from the session as check boxes and reads it back from them. The
// constructor loads the form once and sets each box's tick and whether it can be changed; from
// then on the boxes alone hold the state. Nothing is written to the session here: choice() builds
// a new value for the caller, who asks for it after exec() and before the dialog is destroyed.
ChannelDialog::ChannelDialog(const SessionParts& s, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("通道设置"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    const ChannelForm form = loadChannelChoice(s);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* gaugeFrame = new QGroupBox(QStringLiteral("位移通道选择"), this);
    auto* grid = new QGridLayout(gaugeFrame);
    for (int k = 0; k < 12; ++k) {
        auto* box = new QCheckBox(QStringLiteral("%1#").arg(k + 1), gaugeFrame);
        box->setChecked(form.choice.gauges[std::size_t(k)]);
        // A box that can't be edited still shows its tick, and choice() reads it like the others,
        // so a fixed gauge stays in the result.
        box->setEnabled(form.gaugeEditable[std::size_t(k)]);
        // The four gauges of every test stand out.
        if (k < 4) box->setStyleSheet(QStringLiteral("background-color: #00c0c0;"));
        gauges_[std::size_t(k)] = box;
        // Six boxes to a row: k = 7, the box 8#, goes to row 1, column 1.
        grid->addWidget(box, k / 6, k % 6);
    }
    layout->addWidget(gaugeFrame);

    auto* wireFrame = new QGroupBox(QStringLiteral("拉线位移通道选择"), this);
    auto* wireLayout = new QHBoxLayout(wireFrame);
    wire_ = new QCheckBox(QStringLiteral("拉线位移"), wireFrame);
    wire_->setChecked(form.choice.wire);
    wire_->setEnabled(form.wireEditable);
    wireLayout->addWidget(wire_);
    layout->addWidget(wireFrame);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* leave = new QPushButton(QStringLiteral("退出"), this);
    // With no auto-default button, Enter in the dialog doesn't accept it by accident.
    ok->setAutoDefault(false);
    leave->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
    fitToScreen(*this);
}

ChannelChoice ChannelDialog::choice() const {
    ChannelChoice c;
    for (std::size_t k = 0; k < gauges_.size(); ++k) c.gauges[k] = gauges_[k]->isChecked();
    c.wire = wire_->isChecked();
    return c;
}

} // namespace vrt
