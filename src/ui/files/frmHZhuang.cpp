// The manual split dialog's window.
#include "ui/files/frmHZhuang.h"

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

// Rounds to the nearest pixel: at 96 dpi 1480 twips come to 98.67, so 99 pixels, and 900 twips to
// 60.
int toPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

} // namespace

frmHZhuang::frmHZhuang(const Session& s, Asker& asker, QWidget* parent)
    : QDialog(parent), logic_(s), asker_(asker) {
    setWindowTitle(QStringLiteral("手动分桩"));
    // A fixed dialog border: no minimise, maximise or help button, and no resizing.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    text1_ = new QLineEdit(this);
    text2_ = new QLineEdit(this);
    boxes->addWidget(new QLabel(QStringLiteral("起始记录号"), this), 0, 0);
    boxes->addWidget(text1_, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("终止记录号"), this), 1, 0);
    boxes->addWidget(text2_, 1, 1);
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("退出"), this);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The filter sees a key before the box does. Left alone, Enter in a box would go up to QDialog
    // and press the default button, before the last number is typed.
    text1_->installEventFilter(this);
    text2_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, &frmHZhuang::cmdOk_Click);
    // "退出" closes without writing, as Esc does.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    text1_->setFocus();
}

// Runs on each show. The move comes after QDialog::showEvent, which may place the window itself,
// and counts from the corner of the dialog's own screen, so it holds on a second monitor too.
// Without a screen the window stays where it is.
void frmHZhuang::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* on = screen();
    if (!on) return;
    const QRect area = on->geometry();
    move(area.left() + toPixels(LeftTwips, on->logicalDotsPerInchX()),
         area.top() + toPixels(TopTwips, on->logicalDotsPerInchY()));
}

bool frmHZhuang::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks from the first box to the second and on to "确定".
            if (watched == text1_) {
                text2_->setFocus();
                return true;
            }
            if (watched == text2_) {
                // This Enter only moves the focus. The next one, now on the button, presses it, as
                // push buttons in a dialog are auto-default.
                cmdOK_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The texts go to the core as typed. Its answer either closes the dialog or leaves it open with
// both texts kept.
void frmHZhuang::cmdOk_Click() {
    const SplitDialog::OkOutcome out = logic_.cmdOk_Click(text1_->text(), text2_->text(), asker_);
    if (out.close) {
        // Stored before accept(), so a caller finds the path as soon as exec() returns.
        written_ = out.written;
        accept();
        return;
    }
    if (out.focusLast) text2_->setFocus();
}

} // namespace vrt
