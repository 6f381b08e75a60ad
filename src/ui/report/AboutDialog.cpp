// The about box: the program's name and version, closed by "确定", Enter or Esc.
#include "ui/report/AboutDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/app/ProgramTitle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrt {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"关于 VRT"_qs);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The program is named as the window's title names it.
    version_ = new QLabel(programName() + u"  版本 "_qs + programVersion());
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: black"_qs);
    ok_ = new QPushButton(u"确定"_qs);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version_);
    layout->addWidget(line);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(353, 221); // 5295 x 3315 twips
    fitToScreen(*this);
}

} // namespace vrt
