// The table settings window over its headless state.
#include "ui/report/TableSettingsDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/model/SessionParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vrt {

QColor tableSettingsColour(qint64 value) {
    if (value < 0) return QApplication::palette().color(QPalette::Button);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TableSettingsDialog::TableSettingsDialog(const SessionParts& s, ColourChooser chooser,
                                         QWidget* parent)
    : QDialog(parent), copy_(s.options.SettingsTable), chooser_(std::move(chooser)) {
    setWindowTitle(u"表格设置"_qs);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    state_ = loadTableSettings(copy_);

    QFont bold(u"宋体"_qs, 10);
    bold.setBold(true);
    const auto group = [&bold](const QString& caption, QLayout* layout) {
        auto* box = new QGroupBox(caption);
        box->setFont(bold);
        box->setLayout(layout);
        return box;
    };

    byLoading_ = new QRadioButton(u" 根据加载、卸载设置表格背景颜色"_qs);
    byOddEven_ = new QRadioButton(u" 根据奇数、偶数级设置表格背景颜色"_qs);
    manual_ = new QCheckBox(u"“手动记录”数据背景颜色"_qs);
    grid_ = new QCheckBox(u" 表格网格线颜色"_qs);
    restore_ = new QPushButton(u"恢复默认颜色"_qs);
    auto* colours = new QGridLayout;
    colours->addWidget(byLoading_, 0, 0, 1, 3);
    colours->addWidget(byOddEven_, 1, 0, 1, 3);
    const char16_t* labelTexts[4] = {u"加载级背景色", u"卸载级背景色", u"背景色", u"颜色"};
    for (int k = 0; k < 4; ++k) {
        labels_[std::size_t(k)] = new QLabel(QString::fromUtf16(labelTexts[k]));
        colourButtons_[std::size_t(k)] = new QPushButton;
        swatches_[std::size_t(k)] = new QLabel;
        swatches_[std::size_t(k)]->setFixedSize(115, 22);
        swatches_[std::size_t(k)]->setAutoFillBackground(true);
        auto* row = new QHBoxLayout;
        row->addWidget(swatches_[std::size_t(k)]);
        row->addWidget(colourButtons_[std::size_t(k)]);
        colourButtons_[std::size_t(k)]->setFixedWidth(24);
        if (k == 2) colours->addWidget(manual_, 4, 0);
        if (k == 3) colours->addWidget(grid_, 5, 0);
        const int r = 2 + k;
        colours->addWidget(labels_[std::size_t(k)], r, 1);
        colours->addLayout(row, r, 2);
        connect(colourButtons_[std::size_t(k)], &QPushButton::clicked, this, [this, k] {
            if (!chooser_) return;
            if (const std::optional<qint64> c = chooser_(colour(k))) colour(k) = *c;
            sync();
        });
    }
    colours->addWidget(restore_, 6, 2);

    auto* times = new QVBoxLayout;
    const char16_t* timeTexts[4] = {u"仅改变本条数据的时间", u"仅改变本级数据的时间",
                                    u"改变本级数据时间,下级的所有时间按照时间间隔向后顺延",
                                    u"使本级和下级的所有时间按照规范时间修改"};
    for (int k = 0; k < 4; ++k) {
        time_[std::size_t(k)] = new QRadioButton(QString::fromUtf16(timeTexts[k]));
        times->addWidget(time_[std::size_t(k)]);
        connect(time_[std::size_t(k)], &QRadioButton::clicked, this,
                [this, k] { state_.timeEditMode = k; });
    }

    actual_ = new QCheckBox(u"汇总表及曲线历时按实际时间计算"_qs);
    maxLoad_ = new QCheckBox(u"汇总表最大位移量取最大荷载对应的沉降"_qs);
    loadingTime_ = new QCheckBox(u"汇总表中显示加载历时"_qs);
    include_ = new QCheckBox(u"汇总表历时包含加卸载历时"_qs);
    auto* summary = new QVBoxLayout;
    for (QCheckBox* b : {actual_, maxLoad_, loadingTime_, include_}) summary->addWidget(b);

    ok_ = new QPushButton(u"确定"_qs);
    auto* cancel = new QPushButton(u"退出"_qs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(u"表格颜色"_qs, colours));
    layout->addWidget(group(u"数据记录表(修改一级第一条数据的时间)"_qs, times));
    layout->addWidget(group(u"汇总表"_qs, summary));
    layout->addLayout(buttons);

    connect(byLoading_, &QRadioButton::clicked, this, [this] {
        state_.byOddEven = false;
        sync();
    });
    connect(byOddEven_, &QRadioButton::clicked, this, [this] {
        state_.byOddEven = true;
        sync();
    });
    // Ticking or unticking shows the stored colour again.
    connect(manual_, &QCheckBox::clicked, this, [this](bool on) {
        state_.colourManual = on;
        if (on) state_.manualColour = settingColour(copy_, Setting::ManualReadingColour);
        sync();
    });
    connect(grid_, &QCheckBox::clicked, this, [this](bool on) {
        state_.gridLines = on;
        state_.gridColour = settingColour(copy_, Setting::GridLineColour);
        sync();
    });
    connect(actual_, &QCheckBox::clicked, this, [this](bool on) {
        state_.setActualTimes(on);
        sync();
    });
    connect(include_, &QCheckBox::clicked, this, [this](bool on) {
        state_.setIncludeLoadUnload(on);
        sync();
    });
    connect(maxLoad_, &QCheckBox::clicked, this, [this](bool on) { state_.maxAtMaxLoad = on; });
    connect(loadingTime_, &QCheckBox::clicked, this,
            [this](bool on) { state_.showLoadingTime = on; });
    connect(restore_, &QPushButton::clicked, this, [this] {
        restoreTableColours(state_, copy_);
        sync();
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    sync();
    fitToScreen(*this);
}

qint64& TableSettingsDialog::colour(int k) {
    switch (k) {
    case 0:
        return state_.colour1;
    case 1:
        return state_.colour2;
    case 2:
        return state_.manualColour;
    default:
        return state_.gridColour;
    }
}

void TableSettingsDialog::sync() {
    for (int k = 0; k < 4; ++k) {
        const QSignalBlocker block(time_[std::size_t(k)]);
        time_[std::size_t(k)]->setAutoExclusive(false);
        time_[std::size_t(k)]->setChecked(state_.timeEditMode == k);
        time_[std::size_t(k)]->setAutoExclusive(true);
    }
    (state_.byOddEven ? byOddEven_ : byLoading_)->setChecked(true);
    labels_[0]->setText(state_.firstColourLabel());
    labels_[1]->setText(state_.secondColourLabel());
    const std::pair<QCheckBox*, bool> boxes[] = {
        {manual_, state_.colourManual},         {grid_, state_.gridLines},
        {actual_, state_.actualTimes},          {maxLoad_, state_.maxAtMaxLoad},
        {loadingTime_, state_.showLoadingTime}, {include_, state_.includeLoadUnload}};
    for (const auto& [box, on] : boxes) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    labels_[2]->setEnabled(state_.colourManual);
    colourButtons_[2]->setEnabled(state_.colourManual);
    labels_[3]->setEnabled(state_.gridLines);
    colourButtons_[3]->setEnabled(state_.gridLines);
    for (int k = 0; k < 4; ++k) {
        QPalette p = swatches_[std::size_t(k)]->palette();
        p.setColor(QPalette::Window, tableSettingsColour(colour(k)));
        swatches_[std::size_t(k)]->setPalette(p);
    }
}

} // namespace vrt
