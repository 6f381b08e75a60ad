// The print settings window: the widgets show the dialog's state, every click goes through the
// state's interlocks, and the sample page is composed from the dialog's copy of the settings.
#include "ui/report/PrintSettingsDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/charts/ChartContext.h"
#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/model/SessionParts.h"
#include "core/report/SettingsCommands.h"
#include "core/report/TableBlocks.h"
#include "render/ReportPainter.h"
#include "ui/app/FieldWidthValidator.h"
#include "ui/app/WholeText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vrt {

namespace {

// Redraws the sample page when a page box receives the focus.
class FocusRedraw : public QObject {
public:
    // The parent owns the filter, so it lives as long as the object the watching boxes belong to.
    // The callback is held by value and must stay callable for that long.
    FocusRedraw(QObject* parent, std::function<void()> onFocus)
        : QObject(parent), onFocus_(std::move(onFocus)) {}
    // The callback runs before the box itself handles the focus event. The base class then returns
    // false, which lets the event go on to the box; returning true here would keep the box from
    // taking the focus properly.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) onFocus_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onFocus_;
};

// Setting the layout makes the box the parent of the widgets already placed in it. The box itself
// has no parent until the caller adds it to a page's layout.
QGroupBox* group(const QString& caption, QLayout* layout) {
    auto* box = new QGroupBox(caption);
    box->setLayout(layout);
    return box;
}

} // namespace

// Builds the widgets first and fills them afterwards: the tabs are created mostly without values,
// then the load puts the settings into state_ and sync() copies state_ into the widgets. From then
// on a click changes state_, and handlers whose change can touch other boxes call sync(), while
// those that affect the sample page call redraw(). The session's own settings stay untouched,
// because copy_ is taken from them here and is what the load and the store work on.
PrintSettingsDialog::PrintSettingsDialog(const SessionParts& s, Asker& asker, QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), copy_(s.options.SettingsTable),
      facts_(printTestFacts(s)) {
    setWindowTitle(u"打印设置"_qs);
    // Naming the hints one by one leaves the window without minimise and maximise buttons, and the
    // fixed size hint gives it a border that can't be dragged on Windows.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // This value comes from the session's options, not from copy_, and is set before
    // loadPrintSettings() so that the load already finds it in the state.
    state_.printOverride = s.options.PrintOverride;

    tabs_ = new QTabWidget;
    tabs_->setUsesScrollButtons(false); // all six tabs in sight
    // The order of these calls matters beyond the order of the tabs. curveTab() connects section
    // boxes that tableTab() creates, and pageTab() installs its focus filter on the two line edits
    // that headerTab() creates, so neither may run before the other has.
    tabs_->addTab(tableTab(), u" 表格部分 "_qs);
    tabs_->addTab(curveTab(), u" 曲线部分 "_qs);
    tabs_->addTab(headerTab(), u" 页眉页脚 "_qs);
    tabs_->addTab(pageTab(), u" 页码 "_qs);
    tabs_->addTab(marginTab(), u" 页边距 "_qs);
    tabs_->addTab(signatureTab(), u"电子签名"_qs);

    sampleView_ = new QLabel;
    // At 96 dpi a pixel is 15 twips, so 3705 / 15 = 247 and 5445 / 15 = 363. The fixed size also
    // gives redraw() the right pixmap size before the window has ever been shown.
    sampleView_->setFixedSize(247, 363); // the sample control's 3705 x 5445 twips
    sampleView_->setFrameShape(QFrame::Box);

    sampleBox_ = new QCheckBox(u"预览"_qs);
    restore_ = new QPushButton(u"恢复默认值"_qs);
    ok_ = new QPushButton(u"确定"_qs);
    exit_ = new QPushButton(u"退出"_qs);
    auto* note = new QLabel(u"注: 以上设置对模拟打印和导出WORD文档均有效"_qs);
    note->setStyleSheet(u"color: red"_qs);

    auto* top = new QHBoxLayout;
    top->addWidget(tabs_, 1);
    top->addWidget(sampleView_, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sampleBox_);
    buttons->addStretch();
    buttons->addWidget(restore_);
    buttons->addWidget(ok_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // A hidden label takes no room in the layout, so adjustSize() lets the window shrink to the
    // tabs and grow again. redraw() also runs while the page is hidden, so it is up to date as
    // soon as it is shown.
    connect(sampleBox_, &QCheckBox::clicked, this, [this](bool on) {
        state_.sampleShown = on;
        sampleView_->setVisible(on);
        adjustSize();
    });
    // The defaults may change any control on any tab, so the whole window is synchronised before
    // the sample page is composed again.
    connect(restore_, &QPushButton::clicked, this, [this] {
        restorePrintDefaults(state_, copy_, facts_);
        sync();
        redraw();
    });
    // Closing with accept() stores nothing by itself; the caller reads the result from the
    // dialog's accessors.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);

    // The load: the records into the state, the sample page (which stores the state back into
    // the copy), then the table boxes that fit the data.
    loadPrintSettings(state_, copy_, facts_, true);
    redraw();
    // This runs after the store inside redraw(), so what it changes in state_ is not written to
    // copy_ until the next redraw().
    adjustTableBoxes(state_, facts_);
    sync();
    showSignatures();
    sampleView_->setVisible(state_.sampleShown);
    // Comes last, when captions, pictures and the visibility of the sample page are settled and
    // the window's size is known.
    fitToScreen(*this);
}

QWidget* PrintSettingsDialog::tableTab() {
    auto* page = new QWidget;
    auto* tables = new QGridLayout;
    // The numbers are section members, listed in reading order of a grid two columns wide: k = 3
    // puts member 10 in row 1, column 1. The five boxes end at row 2, column 0, and the equipment
    // box takes the free cell beside it. The section boxes get their captions from sync() and
    // their click handlers in curveTab().
    const int order[] = {0, 6, 1, 10, 5};
    for (int k = 0; k < 5; ++k) {
        const int m = order[k];
        sectionBoxes_[std::size_t(m)] = new QCheckBox;
        tables->addWidget(sectionBoxes_[std::size_t(m)], k / 2, k % 2);
    }
    equipment_ = new QCheckBox(u"设备信息表"_qs);
    tables->addWidget(equipment_, 2, 1);
    connect(equipment_, &QCheckBox::clicked, this,
            [this](bool on) { state_.equipment.checked = on; });

    auto* lines = new QGridLayout;
    const char16_t* captions[7] = {u"数据记录表打印", u"锚桩数据表打印", u"数据汇总表打印",
                                   u"荷载沉降表打印", u"曲线部分打印",   u"设备信息表打印",
                                   u"原始数据表打印"};
    // The position i is at once the caption, the box and the index into state_.signatureLines, so
    // the captions can't be reordered alone.
    for (int i = 0; i < 7; ++i) {
        signatureBoxes_[std::size_t(i)] = new QCheckBox(QString::fromUtf16(captions[i]));
        lines->addWidget(signatureBoxes_[std::size_t(i)], i / 2, i % 2);
        connect(signatureBoxes_[std::size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
            state_.signatureLines[std::size_t(i)] = on;
            redraw();
        });
    }
    format1_ = new QRadioButton(u"格式一"_qs);
    format2_ = new QRadioButton(u"格式二"_qs);
    auto* formats = new QHBoxLayout;
    formats->addWidget(format1_);
    formats->addWidget(format2_);
    // Both buttons share one handler. Qt has already moved the check mark when clicked is emitted,
    // so reading format2_ gives the right answer whichever of the two was pressed.
    for (QRadioButton* b : {format1_, format2_})
        connect(b, &QRadioButton::clicked, this, [this] {
            state_.formatTwo = format2_->isChecked();
            redraw();
        });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group(u"打印表格:"_qs, tables));
    layout->addWidget(group(u"试验、校核 打印设置:"_qs, lines));
    layout->addWidget(group(u"数据记录表、原始数据打印格式选择:"_qs, formats));
    layout->addStretch();
    return page;
}

// Besides its own boxes this tab connects all section boxes, those of tableTab() included, so it
// needs that tab to be built already.
QWidget* PrintSettingsDialog::curveTab() {
    auto* page = new QWidget;
    auto* curves = new QGridLayout;
    const int curveMembers[] = {2, 3, 4, 7};
    for (int k = 0; k < 4; ++k) {
        const int m = curveMembers[k];
        sectionBoxes_[std::size_t(m)] = new QCheckBox;
        curves->addWidget(sectionBoxes_[std::size_t(m)], k / 2, k % 2);
    }
    // Section member 8 stands among the table styles, not with the other sections, but it is
    // stored and connected as a section.
    sectionBoxes_[8] = new QCheckBox;
    auto* styles = new QVBoxLayout;
    styles->addWidget(sectionBoxes_[8]);
    auto* prints = new QVBoxLayout;
    // Members 0, 1, 5 and 2 go to the table styles in that order, and 4, 6 and 7 to the print
    // styles. Member 3 has no box: its slot stays null, and sync() skips it.
    for (int m : {0, 1, 5, 2, 4, 6, 7}) {
        styleBoxes_[std::size_t(m)] = new QCheckBox;
        (m == 4 || m == 6 || m == 7 ? prints : styles)->addWidget(styleBoxes_[std::size_t(m)]);
        connect(styleBoxes_[std::size_t(m)], &QCheckBox::clicked, this, [this, m](bool on) {
            // setStyle() may switch or disable other boxes, so the state is shown again in full
            // instead of trusting the box just clicked.
            state_.setStyle(m, on);
            sync();
            redraw();
        });
    }
    styleBoxes_[6]->setStyleSheet(u"background-color: #FFFFC0"_qs);
    // These are the members that have a box, from both tabs. Member 9 is left out because its slot
    // is null, and connecting a null sender would fail.
    for (int m : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})
        connect(sectionBoxes_[std::size_t(m)], &QCheckBox::clicked, this, [this, m](bool on) {
            state_.setSection(m, on);
            sync();
            redraw();
        });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group(u"打印内容选择:"_qs, curves));
    layout->addWidget(group(u"打印表格样式:"_qs, styles));
    layout->addWidget(group(u"打印样式:"_qs, prints));
    layout->addStretch();
    return page;
}

QWidget* PrintSettingsDialog::headerTab() {
    auto* page = new QWidget;
    title_ = new QComboBox;
    title_->setEditable(true);
    // Unlike the clicked and textEdited signals used elsewhere, editTextChanged also fires when
    // code changes the text. sync() therefore has to block this combo box while it fills it.
    connect(title_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { state_.setTitle(text, true); });
    auto* titleLayout = new QHBoxLayout;
    titleLayout->addWidget(title_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group(u"标题:"_qs, titleLayout));
    const std::pair<int, int> parts[] = {{0, 2}, {7, 4}}; // print box, centre box
    for (int k = 0; k < 2; ++k) {
        const auto [print, centre] = parts[k];
        headerFooterBoxes_[std::size_t(print)] = new QCheckBox(u"打印"_qs);
        headerFooterBoxes_[std::size_t(centre)] = new QCheckBox(u"居中"_qs);
        pageBoxes_[std::size_t(k)] = new QLineEdit;
        // This limit counts UTF-16 units, not bytes: 120 Chinese characters pass it although they
        // need more than 120 bytes in a multi-byte encoding. The next line therefore sets a limit
        // of its own.
        pageBoxes_[std::size_t(k)]->setMaxLength(120);
        limitToFieldBytes(pageBoxes_[std::size_t(k)], 120); // the settings' C field
        connect(pageBoxes_[std::size_t(k)], &QLineEdit::textEdited, this,
                [this, k](const QString& t) {
                    state_.pageTexts[std::size_t(k)] = t;
                    redraw();
                });
        auto* grid = new QGridLayout;
        grid->addWidget(headerFooterBoxes_[std::size_t(print)], 0, 0);
        grid->addWidget(headerFooterBoxes_[std::size_t(centre)], 0, 1);
        grid->addWidget(new QLabel(k == 0 ? u"页眉"_qs : u"页脚"_qs), 1, 0);
        grid->addWidget(pageBoxes_[std::size_t(k)], 1, 1);
        layout->addWidget(group(k == 0 ? u"页眉设置:"_qs : u"页脚设置:"_qs, grid));
    }
    // Only the two print boxes, 0 and 7, go through setters, as they can affect other controls.
    // The centre boxes, 2 and 4, just store their check mark. Slots 1, 3, 5 and 6 have no box.
    for (int m : {0, 2, 4, 7})
        connect(headerFooterBoxes_[std::size_t(m)], &QCheckBox::clicked, this, [this, m](bool on) {
            if (m == 0)
                state_.setHeaderPrinted(on);
            else if (m == 7)
                state_.setFooterPrinted(on);
            else
                state_.headerFooter[std::size_t(m)].checked = on;
            sync();
            redraw();
        });
    layout->addStretch();
    return page;
}

QWidget* PrintSettingsDialog::pageTab() {
    auto* page = new QWidget;
    pageFormat_ = new QComboBox;
    pageFormat_->addItems(pageFormats());
    pagePosition_ = new QComboBox;
    pagePosition_->addItems(pagePositions());
    // activated is emitted for a choice by the user only, so the index set in sync() does not come
    // back here. A new format may change other fields, hence the sync(); a new position changes
    // nothing but itself.
    connect(pageFormat_, &QComboBox::activated, this, [this](int index) {
        state_.setPageFormat(index);
        sync();
        redraw();
    });
    connect(pagePosition_, &QComboBox::activated, this, [this](int index) {
        state_.pagePosition = index;
        redraw();
    });
    auto* numbers = new QGridLayout;
    numbers->addWidget(new QLabel(u"页码格式"_qs), 0, 0);
    numbers->addWidget(pageFormat_, 0, 1);
    numbers->addWidget(new QLabel(u"页码位置"_qs), 1, 0);
    numbers->addWidget(pagePosition_, 1, 1);
    const char16_t* labels[2] = {u"起始页码", u"总 页 数"};
    auto* focus = new FocusRedraw(this, [this] { redraw(); });
    // Here k is both the index of the line edit and its row in the grid, which continues below the
    // two combo boxes in rows 0 and 1. The labels are counted from 0, hence k - 2.
    for (int k = 2; k < 4; ++k) {
        pageBoxes_[std::size_t(k)] = new QLineEdit;
        pageBoxes_[std::size_t(k)]->setMaxLength(3);
        // The pattern takes digits only and also accepts an empty box, so code that reads the text
        // has to cope with "" as well as with "007".
        pageBoxes_[std::size_t(k)]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_qs), this));
        connect(pageBoxes_[std::size_t(k)], &QLineEdit::textEdited, this,
                [this, k](const QString& t) {
                    state_.pageTexts[std::size_t(k)] = t;
                    redraw();
                });
        numbers->addWidget(new QLabel(QString::fromUtf16(labels[k - 2])), k, 0);
        numbers->addWidget(pageBoxes_[std::size_t(k)], k, 1);
    }
    // Goes over all four line edits, the header and footer texts included. Two of them come from
    // headerTab() and would still be null if that tab were built later.
    for (QLineEdit* e : pageBoxes_) e->installEventFilter(focus);

    auto* ranges = new QVBoxLayout;
    const char16_t* rangeCaptions[5] = {u"全部打印", u"汇总表及曲线打印", u"仅曲线部分打印",
                                        u"仅数据记录表打印", u"全部不打印"};
    // The position of a button is the value stored in state_.pageRange, 0 to 4, so the captions
    // must keep this order.
    for (int k = 0; k < 5; ++k) {
        range_[std::size_t(k)] = new QRadioButton(QString::fromUtf16(rangeCaptions[k]));
        ranges->addWidget(range_[std::size_t(k)]);
        connect(range_[std::size_t(k)], &QRadioButton::clicked, this, [this, k] {
            state_.pageRange = k;
            redraw();
        });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group(u"页码设置"_qs, numbers));
    layout->addWidget(group(u"页码打印范围设置"_qs, ranges));
    layout->addStretch();
    return page;
}

QWidget* PrintSettingsDialog::marginTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout;
    for (int k = 0; k < 4; ++k) {
        marginBoxes_[std::size_t(k)] = new QLineEdit;
        marginBoxes_[std::size_t(k)]->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(marginBoxLabels()[std::size_t(k)]), k, 0);
        grid->addWidget(marginBoxes_[std::size_t(k)], k, 1);
        connect(marginBoxes_[std::size_t(k)], &QLineEdit::textEdited, this,
                [this, k](const QString& t) {
                    state_.marginIncreases[std::size_t(k)] = t;
                    // The check is told which box was edited and returns an empty string when it
                    // has no objection. The sync() below runs in either case, so the boxes end up
                    // with the texts the state holds after the check.
                    const QString refused = checkMarginBoxes(state_, k);
                    if (!refused.isEmpty()) asker_.tell(u"提示"_qs, refused, Icon::Stop);
                    sync();
                    redraw();
                });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group(u"打印边距调整"_qs, grid));
    layout->addStretch();
    return page;
}

QWidget* PrintSettingsDialog::signatureTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const char16_t* captions[2] = {u"试验电子签名", u"校核电子签名"};
    for (int k = 0; k < 2; ++k) {
        pictureBox_[std::size_t(k)] = new QCheckBox(QString::fromUtf16(captions[k]));
        picture_[std::size_t(k)] = new QLabel;
        // Again 15 twips to the pixel: 2445 / 15 = 163 and 525 / 15 = 35. With scaled contents the
        // picture is stretched to this size whatever its own proportions.
        picture_[std::size_t(k)]->setFixedSize(163, 35); // 2445 x 525 twips
        picture_[std::size_t(k)]->setScaledContents(true);
        import_[std::size_t(k)] = new QPushButton(u"导入签名图片"_qs);
        grid->addWidget(pictureBox_[std::size_t(k)], k, 0);
        grid->addWidget(picture_[std::size_t(k)], k, 1);
        grid->addWidget(import_[std::size_t(k)], k, 2);
        connect(pictureBox_[std::size_t(k)], &QCheckBox::clicked, this, [this, k](bool on) {
            (k == 0 ? state_.testerPicture : state_.checkerPicture) = on;
        });
        connect(import_[std::size_t(k)], &QPushButton::clicked, this,
                [this, k] { importSignature(k); });
    }
    auto* note = new QLabel(u"注: 签名图片格式为jpg，尺寸约为 150 * 54 像素\n"
                            u"在不同尺寸的显示器、不同分辨率下，可微调签名图片大小"_qs);
    note->setStyleSheet(u"color: red"_qs);
    grid->addWidget(note, 2, 0, 1, 3);
    // The empty row 3 takes the spare height, which keeps the rows above together at the top.
    grid->setRowStretch(3, 1);
    return page;
}

void PrintSettingsDialog::importSignature(int which) {
    const QString path = asker_.openFileName(u"请选择图片"_qs, u"jpg|*.jpg"_qs, 1);
    // An empty path means that no file was chosen, so nothing is imported and no message appears.
    if (path.isEmpty()) return;
    const QString name = which == 0 ? TesterPicture : CheckerPicture;
    // The result is the reason for a failure, and an empty string means success. The pictures are
    // read again from the signature folder after both outcomes, so the labels show what is stored
    // there and not the file that was picked.
    const QString why = importSignaturePicture(path, signatureFolder(), name);
    if (why.isEmpty())
        asker_.tell(u"警告！"_qs, u"导入签名成功!"_qs, Icon::Information);
    else
        asker_.tell(u"警告！"_qs, u"签名图片未能导入：%1"_qs.arg(why), Icon::Exclamation);
    showSignatures();
}

void PrintSettingsDialog::showSignatures() {
    for (int k = 0; k < 2; ++k) {
        QPixmap p(QDir(signatureFolder()).filePath(k == 0 ? TesterPicture : CheckerPicture));
        // A file that is missing or can't be read gives a null pixmap; the label then keeps what
        // it showed before.
        if (!p.isNull()) picture_[std::size_t(k)]->setPixmap(p);
    }
}

// Copies state_ into the widgets and never the other way. Signals are blocked while a widget is
// set, so that filling the window doesn't look like input and change the state again. Call it
// after any change that can reach more than one control.
void PrintSettingsDialog::sync() {
    const auto show = [](QCheckBox* box, const PrintBox& b) {
        // The arrays are indexed by member and have gaps, such as section 9 and style 3, so a null
        // box is normal here. An empty caption leaves the text the box was created with.
        if (!box) return;
        const QSignalBlocker block(box);
        box->setChecked(b.checked);
        box->setEnabled(b.enabled);
        if (!b.caption.isEmpty()) box->setText(b.caption);
    };
    for (std::size_t m = 0; m < sectionBoxes_.size(); ++m)
        show(sectionBoxes_[m], state_.sections[m]);
    for (std::size_t m = 0; m < styleBoxes_.size(); ++m) show(styleBoxes_[m], state_.styles[m]);
    for (std::size_t m = 0; m < headerFooterBoxes_.size(); ++m)
        show(headerFooterBoxes_[m], state_.headerFooter[m]);
    show(equipment_, state_.equipment);
    for (std::size_t i = 0; i < signatureBoxes_.size(); ++i) {
        const QSignalBlocker block(signatureBoxes_[i]);
        signatureBoxes_[i]->setChecked(state_.signatureLines[i]);
    }
    {
        // Both buttons sit in the same group box and exclude each other, so checking one clears
        // the other. Both are blocked because both change.
        const QSignalBlocker b1(format1_), b2(format2_);
        (state_.formatTwo ? format2_ : format1_)->setChecked(true);
        format2_->setEnabled(state_.formatTwoEnabled);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const QSignalBlocker block(pageBoxes_[k]);
        // Setting a line edit's text moves the cursor to its end. Since sync() also runs while the
        // user types in a margin box, a text that already matches is left alone.
        if (pageBoxes_[k]->text() != state_.pageTexts[k])
            showWholeText(pageBoxes_[k], state_.pageTexts[k]);
        pageBoxes_[k]->setEnabled(state_.pageTextsEnabled[k]);
        const QSignalBlocker block2(marginBoxes_[k]);
        if (marginBoxes_[k]->text() != state_.marginIncreases[k])
            marginBoxes_[k]->setText(state_.marginIncreases[k]);
    }
    {
        const QSignalBlocker b1(pageFormat_), b2(pagePosition_);
        pageFormat_->setCurrentIndex(state_.pageFormat);
        pagePosition_->setCurrentIndex(state_.pagePosition);
    }
    // A value outside 0 to 4 has no button and would index past the array; the buttons then stay
    // as they are.
    if (state_.pageRange >= 0 && state_.pageRange <= 4) {
        const QSignalBlocker block(range_[std::size_t(state_.pageRange)]);
        range_[std::size_t(state_.pageRange)]->setChecked(true);
    }
    {
        // Without the blocker, clear() and setEditText() would pass their intermediate texts to
        // state_.setTitle() through editTextChanged.
        const QSignalBlocker block(title_);
        if (title_->count() != state_.titleList.size()) {
            title_->clear();
            title_->addItems(state_.titleList);
        }
        title_->setEditText(state_.title);
    }
    for (int k = 0; k < 2; ++k) {
        const QSignalBlocker block(pictureBox_[std::size_t(k)]);
        pictureBox_[std::size_t(k)]->setChecked(k == 0 ? state_.testerPicture
                                                       : state_.checkerPicture);
    }
    const QSignalBlocker block(sampleBox_);
    sampleBox_->setChecked(state_.sampleShown);
}

// Stores the state into copy_ first, because the sample page is composed from copy_ and would
// otherwise show the settings from before the change.
void PrintSettingsDialog::redraw() {
    // The store and the sample page work on the dialog's copy only.
    storePrintSettings(state_, copy_, facts_.fileOpen);
    // Without readings the chart callback returns an empty display list, so the sample page is
    // composed with no curves instead of drawing from missing data.
    const bool drawable = facts_.hasReadings && s_.test.ReadingCount > 0;
    const auto charts = [this, drawable](SampleChart chart) {
        ChartCanvas canvas;
        if (!drawable) return DisplayList{};
        const ChartContext context;
        // The five or more kinds of sample chart come down to three drawings; whatever is not
        // named here gets the slgt curve.
        switch (chart) {
        case SampleChart::QsChart:
        case SampleChart::QsCurve:
            drawQsCurve(s_, context, canvas);
            break;
        case SampleChart::SlgqChart:
        case SampleChart::DeltaLgU:
            drawSlgqCurve(s_, context, canvas);
            break;
        default:
            drawSlgtCurve(s_, context, canvas);
            break;
        }
        return canvas.displayList();
    };
    // Starts from an empty document so that no page of the previous sample remains.
    sample_ = ReportDocument();
    PrintDemo(sample_, copy_, {}, charts);
    ++sampleDraws_;
    // A new pixmap has undefined contents and must be filled before use. If the composition gave
    // no page, the label shows this blank white sheet; otherwise page 0 is scaled to the whole of
    // it.
    QPixmap page(sampleView_->size());
    page.fill(Qt::white);
    if (sample_.pageCount() > 0) {
        QPainter painter(&page);
        paintReportPage(painter, sample_, 0, QRectF(QPointF(0, 0), QSizeF(page.size())));
    }
    sampleView_->setPixmap(page);
}

} // namespace vrt
