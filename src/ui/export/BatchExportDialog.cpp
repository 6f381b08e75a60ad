// The batch form: its controls at their places, the file grid, the option records and the
// start command handing over to the batch export.
#include "ui/export/BatchExportDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace vrt {

namespace {

// The form is laid out in twips as the engineers know it, at the screen's 15 twips a pixel.
QRect twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

const QString Notice = QStringLiteral("提示");

} // namespace

BatchExportDialog::BatchExportDialog(Session& s, Asker& asker, WordExportTools tools,
                                     QString settingsPath,
                                     std::function<void(const QString&)> status, QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), tools_(std::move(tools)),
      settingsPath_(std::move(settingsPath)), status_(std::move(status)) {
    setWindowTitle(BatchFormCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The form's inside: room for the buttons of the last row, the progress line and a margin
    // below them.
    setFixedSize(twips(0, 0, 12045 - 240, 9150 + 300 + 240).size());

    auto* label1 = new QLabel(QStringLiteral("添加试桩文件："), this);
    label1->move(twips(555, 450, 0, 0).topLeft());
    files_ = new QLineEdit(this);
    files_->setGeometry(twips(1845, 360, 8865, 375));
    files_->setReadOnly(true);
    addFiles_ = new QPushButton(QStringLiteral("..."), this);
    addFiles_->setGeometry(twips(10770, 345, 720, 405));

    auto* label2 = new QLabel(QStringLiteral("选择文件路径："), this);
    label2->move(twips(555, 945, 0, 0).topLeft());
    target_ = new QLineEdit(this);
    target_->setGeometry(twips(1845, 855, 8865, 375));
    target_->setReadOnly(true);
    chooseTarget_ = new QPushButton(QStringLiteral("..."), this);
    chooseTarget_->setGeometry(twips(10770, 840, 720, 405));

    grid_ = new QTableWidget(this);
    grid_->setGeometry(twips(555, 1620, 10140, 6120));
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("文件名称")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The names take the rest of the grid's width: no scrolling sideways for a short name.
    grid_->horizontalHeader()->setStretchLastSection(true);

    together_ = new QCheckBox(QStringLiteral("汇总表和曲线显示在一起"), this);
    together_->setGeometry(twips(555, 7890, 2625, 510));
    results_ = new QCheckBox(QStringLiteral("试验结果汇总表"), this);
    results_->setGeometry(twips(5955, 7890, 2625, 510));
    piles_ = new QRadioButton(QStringLiteral("单桩"), this);
    piles_->setGeometry(twips(7800, 7898, 735, 495));
    plates_ = new QRadioButton(QStringLiteral("地基"), this);
    plates_->setGeometry(twips(8760, 7898, 735, 495));
    start_ = new QPushButton(QStringLiteral("开始"), this);
    start_->setGeometry(twips(4020, 8580, 1200, 450));
    close_ = new QPushButton(QStringLiteral("退出"), this);
    close_->setGeometry(twips(6825, 8580, 1200, 450));
    progress_ = new QLabel(this);
    progress_->setGeometry(twips(555, 9150, 10935, 300));

    // The options as the settings hold them; a "together" option that is no number becomes
    // "0". A results or piles option that is no number cannot be tested and counts as 1.
    SettingsRecords& settings = s_.options.SettingsTable;
    if (!settings.isNumber(Setting::BatchSummaryWithCurves))
        settings.setText(Setting::BatchSummaryWithCurves, u"0");
    const auto one = [&](Setting setting) {
        return !settings.isNumber(setting) || settings.number(setting) == 1;
    };
    layOutGrid(15);
    together_->setChecked(settings.number(Setting::BatchSummaryWithCurves) == 1);
    results_->setChecked(one(Setting::BatchResultsSummary));
    (one(Setting::BatchPiles) ? piles_ : plates_)->setChecked(true);

    connect(addFiles_, &QPushButton::clicked, this, [this] { addFiles(); });
    connect(chooseTarget_, &QPushButton::clicked, this, [this] { chooseTarget(); });
    connect(start_, &QPushButton::clicked, this, [this] { start(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Every click on an option writes the settings file.
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{together_, results_})
        connect(option, &QAbstractButton::clicked, this, [this] { storeOptions(); });
    for (QRadioButton* option : {piles_, plates_})
        connect(option, &QRadioButton::clicked, this, [this] { storeOptions(); });
    fitToScreen(*this);
}

void BatchExportDialog::layOutGrid(int rows) {
    grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(r, 0, number);
        auto* name = new QTableWidgetItem(
            r < batchFiles_.size() ? QFileInfo(batchFiles_[r]).fileName() : QString());
        name->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(r, 1, name);
    }
    grid_->resizeColumnToContents(0);
}

void BatchExportDialog::addFiles() {
    // Enabled before the dialog: a cancelled choice leaves "开始" enabled as well.
    start_->setEnabled(true);
    const QStringList chosen = asker_.openFileNames(QStringLiteral("打开"), BatchFilesFilter, 1);
    if (chosen.isEmpty()) return;
    batchFiles_ = chosen;
    files_->setText(QDir::toNativeSeparators(QFileInfo(chosen.front()).absolutePath()));
    layOutGrid(static_cast<int>(chosen.size()));
}

void BatchExportDialog::chooseTarget() {
    int entry = 2;
    const QString chosen =
        asker_.saveFileName(QStringLiteral("另存为"), BatchTargetFilter, QString(), 2, &entry);
    if (chosen.isEmpty()) return;
    batchTarget_ =
        batchDocumentPath(chosen, entry == BatchTargetDocxEntry, tools_.office.converts());
    target_->setText(QDir::toNativeSeparators(batchTarget_));
    start_->setEnabled(true);
}

void BatchExportDialog::storeOptions() {
    SettingsRecords& settings = s_.options.SettingsTable;
    settings.setText(Setting::BatchSummaryWithCurves, together_->isChecked() ? u"1" : u"0");
    settings.setText(Setting::BatchResultsSummary, results_->isChecked() ? u"1" : u"0");
    settings.setText(Setting::BatchPiles, piles_->isChecked() ? u"1" : u"0");
    // A settings file that cannot be written leaves the options in force for this session.
    writeSettingsFile(settings, settingsPath_);
}

void BatchExportDialog::start() {
    storeOptions();
    if (files_->text().isEmpty() || batchFiles_.isEmpty()) {
        asker_.tell(Notice, QStringLiteral("请添加试桩文件!"), Icon::Exclamation);
        files_->setFocus();
        return;
    }
    if (target_->text().isEmpty()) {
        asker_.tell(Notice, QStringLiteral("请选择word文档路径!"), Icon::Exclamation);
        target_->setFocus();
        return;
    }
    // No second batch while one runs; once it is done the form can run the next one.
    start_->setEnabled(false);
    ExportProgress progress([this](const QString& text) {
        progress_->setText(text);
        if (status_) status_(text); // lets the form repaint, too
    });
    lastEnd_ = exportBatch(s_, batchFiles_, batchTarget_, asker_, tools_, progress, &lastOutcome_);
    start_->setEnabled(true);
}

} // namespace vrt
