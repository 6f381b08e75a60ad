// The manual split dialog's window.
#include "ui/files/ManualSplitDialog.h"
#include "ui/app/ScreenFit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace vrt {

namespace {

// Where the dialog's top left corner goes on the screen, in twips (1440 to the inch).
constexpr int LeftTwips = 1480;
constexpr int TopTwips = 900;

int toPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

} // namespace

ManualSplitDialog::ManualSplitDialog(const SessionParts& s, Asker& asker, QWidget* parent)
    : QDialog(parent), logic_(s), asker_(asker) {
    setWindowTitle(QStringLiteral("手动分桩"));
    // A fixed dialog border: no minimise, maximise or help button, and no resizing.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    firstBox_ = new QLineEdit(this);
    lastBox_ = new QLineEdit(this);
    boxes->addWidget(new QLabel(QStringLiteral("起始记录号"), this), 0, 0);
    boxes->addWidget(firstBox_, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("终止记录号"), this), 1, 0);
    boxes->addWidget(lastBox_, 1, 1);
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    cancelButton_ = new QPushButton(QStringLiteral("退出"), this);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    firstBox_->installEventFilter(this);
    lastBox_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &ManualSplitDialog::pressOk);
    // "退出" closes without writing, as Esc does.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    firstBox_->setFocus();
    fitToScreen(*this);
}

void ManualSplitDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* on = screen();
    if (!on) return;
    const QRect area = on->geometry();
    move(area.left() + toPixels(LeftTwips, on->logicalDotsPerInchX()),
         area.top() + toPixels(TopTwips, on->logicalDotsPerInchY()));
}

bool ManualSplitDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks from the first box to the second and on to "确定".
            if (watched == firstBox_) {
                lastBox_->setFocus();
                return true;
            }
            if (watched == lastBox_) {
                okButton_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ManualSplitDialog::pressOk() {
    const SplitDialog::OkOutcome out = logic_.pressOk(firstBox_->text(), lastBox_->text(), asker_);
    if (out.close) {
        written_ = out.written;
        accept();
        return;
    }
    if (out.focusLast) lastBox_->setFocus();
}

} // namespace vrt
