// The Excel export window: four options in a frame and two buttons; the export itself is the
// core's, which asks for the file and tells how it ended.
#include "ui/export/ExcelExportDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/model/SessionParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vrt {

ExcelExportDialog::ExcelExportDialog(const SessionParts& s, Asker& asker, int screenWidthPx,
                                     QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), screenWidthPx_(screenWidthPx) {
    setWindowTitle(QStringLiteral("导出Excel文档"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const ExcelExportChoices choices = excelExportChoices(s);

    auto* frame = new QGroupBox(QStringLiteral("表格选择"), this);
    summary_ = new QRadioButton(choices.summary, frame);
    record_ = new QRadioButton(choices.record, frame);
    loadSettlement_ = new QRadioButton(choices.loadSettlement, frame);
    raw_ = new QRadioButton(choices.raw, frame);
    loadSettlement_->setEnabled(choices.loadSettlementEnabled);
    raw_->setEnabled(choices.rawEnabled);
    auto* options = new QVBoxLayout(frame);
    for (QRadioButton* b : {summary_, record_, loadSettlement_, raw_}) options->addWidget(b);
    options->setContentsMargins(40, 10, 40, 10);
    summary_->setChecked(true); // one option is always chosen, the summary first

    export_ = new QPushButton(QStringLiteral("导出"), this);
    close_ = new QPushButton(QStringLiteral("退出"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(export_);
    buttons->addSpacing(20);
    buttons->addWidget(close_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(export_, &QPushButton::clicked, this, [this] { exportChosen(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    summary_->setFocus();
    fitToScreen(*this);
}

ExcelTable ExcelExportDialog::chosenTable() const {
    if (record_->isChecked()) return ExcelTable::Record;
    if (loadSettlement_->isChecked()) return ExcelTable::LoadSettlement;
    if (raw_->isChecked()) return ExcelTable::Raw;
    return ExcelTable::Summary;
}

void ExcelExportDialog::exportChosen() {
    lastEnd_ = exportExcelTable(s_, asker_, chosenTable(), screenWidthPx_);
}

} // namespace vrt
