// The T1/T2 times dialog's widgets.
#include "ui/charts/CreepTimesDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/base/VbNumber.h"
#include "core/platform/Asker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vrt {

// Shows the creep levels in a table and lets the user change their T1 and T2 in two edit frames,
// with logic_ holding the values being edited. A click on a row goes to chooseRow, which fills and
// unlocks the frames; a "修改" button passes its text to logic_, and showLevels then refills the
// table from there. row_ counts from 1, with 0 for no choice, while logic_ takes level indexes
// from 0. The cut-off of α reaches logic_ only in accept, which asks for a refusal before it hands
// the session over and closes.
CreepTimesDialog::CreepTimesDialog(Session& s, Asker& asker, QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), logic_(s) {
    setWindowTitle(QStringLiteral("极限规范T1、T2时刻设定"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    auto* layout = new QGridLayout(this);
    // The layout holds the dialog at its size hint, so its size follows the contents and the user
    // cannot drag it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("T1、T2时刻设定"), this));
    grid_ = new QTableWidget(0, 4, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("观测荷载"),
                                      QStringLiteral("T1时间"), QStringLiteral("T2时间")});
    grid_->verticalHeader()->hide();
    // Cells are not edited in place: a new time gets into the table only through logic_ and
    // showLevels.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setColumnWidth(0, 55);
    for (int c = 1; c < 4; ++c) grid_->setColumnWidth(c, 100);
    grid_->setMinimumSize(370, 300);
    left->addWidget(grid_);
    auto* restore = new QPushButton(QStringLiteral("恢复T1、T2默认时刻"), this);
    left->addWidget(restore);
    layout->addLayout(left, 0, 0, 3, 1);

    const QString steps[] = {QStringLiteral("操作："),
                             QStringLiteral("1.用鼠标选中要修改的荷载"),
                             QStringLiteral("2.在编辑框输入T1或T2时刻"),
                             QStringLiteral("3.点击\"修改\"按钮,保存到表格"),
                             QStringLiteral("4. 需保存修改结果，点击\"确定\"按钮"),
                             QStringLiteral("5.不保存修改结果，点击\"退出\"按钮")};
    auto* help = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(steps[i], this);
        label->setStyleSheet(i < 4 ? QStringLiteral("color: darkred;")
                                   : QStringLiteral("color: red;"));
        help->addWidget(label);
    }
    layout->addLayout(help, 0, 1);

    auto* frames = new QVBoxLayout;
    // Both frames are built alike; index 0 of each array belongs to T1 and index 1 to T2, which
    // chooseRow and the click handler rely on.
    for (int w = 0; w < 2; ++w) {
        const QString name = w == 0 ? QStringLiteral("T1") : QStringLiteral("T2");
        auto* frame = new QGroupBox(name + QStringLiteral("时刻设定"), this);
        auto* g = new QGridLayout(frame);
        loads_[std::size_t(w)] = new QLineEdit(frame);
        loads_[std::size_t(w)]->setReadOnly(true);
        times_[std::size_t(w)] = new QLineEdit(frame);
        times_[std::size_t(w)]->setAlignment(Qt::AlignCenter);
        times_[std::size_t(w)]->setReadOnly(true);
        same_[std::size_t(w)] = new QCheckBox(QStringLiteral("设置为相同的时刻"), frame);
        change_[std::size_t(w)] = new QPushButton(QStringLiteral("修改"), frame);
        // Disabled until chooseRow has set row_. With row_ still 0 the handler below would pass
        // level index -1.
        change_[std::size_t(w)]->setEnabled(false);
        g->addWidget(new QLabel(QStringLiteral("峰值荷载"), frame), 0, 0);
        g->addWidget(loads_[std::size_t(w)], 0, 1);
        g->addWidget(new QLabel(name + QStringLiteral("时刻设定"), frame), 1, 0);
        g->addWidget(times_[std::size_t(w)], 1, 1);
        g->addWidget(same_[std::size_t(w)], 2, 0);
        g->addWidget(change_[std::size_t(w)], 2, 1);
        frames->addWidget(frame);
        // w is captured by value because the loop variable is gone when the click arrives. Grid
        // row 3 is passed on as level index 2.
        connect(change_[std::size_t(w)], &QPushButton::clicked, this, [this, w] {
            const QString text = times_[std::size_t(w)]->text();
            const bool all = same_[std::size_t(w)]->isChecked();
            if (w == 0)
                logic_.setT1(row_ - 1, text, all);
            else
                logic_.setT2(row_ - 1, text, all);
            // The whole table is refilled, not just the chosen row, since "设置为相同的时刻" can change
            // the other levels too.
            showLevels();
        });
    }
    layout->addLayout(frames, 1, 1);

    auto* cut = new QHBoxLayout;
    cut->addWidget(new QLabel(QStringLiteral("自定义截断α值设定："), this));
    cutoff_ = new QLineEdit(logic_.cutoff(), this);
    cut->addWidget(cutoff_);
    auto* noCut = new QPushButton(QStringLiteral("取消截断功能"), this);
    cut->addWidget(noCut);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("退出"), QDialogButtonBox::RejectRole);
    auto* bottom = new QVBoxLayout;
    bottom->addLayout(cut);
    bottom->addWidget(buttons);
    layout->addLayout(bottom, 2, 1);

    // This only empties the box; logic_ learns of it when accept reads the text.
    connect(noCut, &QPushButton::clicked, cutoff_, &QLineEdit::clear);
    connect(restore, &QPushButton::clicked, this, [this] {
        // Any answer other than Yes leaves the times as they are.
        if (asker_.ask(
                QStringLiteral("提示！"),
                QStringLiteral("确定要恢复T1、T2默认时刻的设置吗？，恢复完成需要保存请按确认按钮"),
                Buttons::YesNo, Answer::No, Icon::Information) != Answer::Yes)
            return;
        logic_.restoreDefaults();
        showLevels();
    });
    // Qt counts rows from 0 and chooseRow from 1, so a click on the top row chooses 1.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { chooseRow(row + 1); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CreepTimesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CreepTimesDialog::reject);
    showLevels();
    fitToScreen(*this);
}

// Rebuilds the table from logic_, so it has to run after each call that changes the levels. The
// edit frames and row_ are not touched.
void CreepTimesDialog::showLevels() {
    const auto& levels = logic_.levels();
    grid_->setRowCount(int(levels.size()));
    for (int r = 0; r < int(levels.size()); ++r) {
        const auto& level = levels[std::size_t(r)];
        const QString cells[] = {QString::number(r + 1), singleText(level.load), level.t1,
                                 level.t2};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // refills leave nothing behind.
            grid_->setItem(r, c, item);
        }
    }
}

// A row outside 1 to the level count is ignored and the earlier choice stays. With 5 levels, 0 and
// 6 return at once, while 5 reads index 4.
void CreepTimesDialog::chooseRow(int row) {
    if (row < 1 || row > int(logic_.levels().size())) return;
    row_ = row;
    const auto& level = logic_.levels()[std::size_t(row - 1)];
    for (int w = 0; w < 2; ++w) {
        loads_[std::size_t(w)]->setText(singleText(level.load));
        times_[std::size_t(w)]->setText(w == 0 ? level.t1 : level.t2);
        times_[std::size_t(w)]->setReadOnly(false);
        change_[std::size_t(w)]->setEnabled(true);
    }
    // T1 gets the focus with its text selected, so typing replaces the old time straight away.
    times_[0]->setFocus();
    times_[0]->selectAll();
}

void CreepTimesDialog::accept() {
    // The cut-off goes in before refusal() is asked, so that logic_ is judged with the text the
    // box shows now.
    logic_.setCutoff(cutoff_->text());
    const QString refusal = logic_.refusal();
    if (!refusal.isEmpty()) {
        asker_.tell(QStringLiteral("提示"), refusal, Icon::Exclamation);
        return;
    }
    // The result is stored before the base call, which ends exec(), so the caller finds it ready.
    // After a refusal neither line runs and the dialog stays open.
    result_ = logic_.accept(s_);
    QDialog::accept();
}

} // namespace vrt
