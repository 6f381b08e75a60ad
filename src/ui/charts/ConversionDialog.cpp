// The conversion dialog's window: the heading, a row for each parameter with its symbol, what it
// is, its box and its unit, the pile type and the three buttons.
#include "ui/charts/ConversionDialog.h"
#include "ui/app/ScreenFit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vrt {

namespace {

// Builds the dialog in its constructor from a table of parameter rows and the entries its form has
// loaded, and leaves checking, saving and converting to that form. A click on save or convert
// gathers the boxes' texts and the pile type into one set of entries and hands it over; when the
// form refuses, the focus goes to the box it names. The row number is the link between the table,
// the boxes and the form's entries.
struct ParameterRow {
    const char16_t* symbol; // rich text: subscripts and superscripts
    const char16_t* meaning;
    const char16_t* unit;
};

// The order is binding: row k labels entry k of the form, so moving a row alone would put its
// label beside another parameter's value.
const std::array<ParameterRow, ConversionParameterCount> Rows = {{
    {u"L", u"上段桩长度，单位米", u"m"},
    {u"E<sub>p</sub>", u"桩身弹性模量，单位为千帕", u"kPa"},
    {u"A<sub>p</sub>", u"桩身截面面积，单位为平方米", u"m<sup>2</sup>"},
    {u"W", u"荷载箱上部桩自重，单位为千牛", u"kN"},
    {u"γ", u"修正系数，黏性土、粉土γ=0.8，砂土γ=0.7，岩土γ=1", u""},
    {u"γ2", u"抗拔摩阻力转换系数，承压型抗拔桩1.0，承压型抗拔桩不小于1.1", u""},
}};

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // In a dialog push buttons are auto-default, and Enter in a text box would click one; switched
    // off, Enter neither saves nor converts.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ConversionDialog::ConversionDialog(Session& s, Asker& asker, QWidget* parent)
    : QDialog(parent), form_(s, asker) {
    setWindowTitle(QStringLiteral("等效转换"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at its layout's size, so the user can't resize it. fitToScreen() looks at
    // this constraint as well: content it has to move into a scroll area then keeps its size
    // instead of shrinking with the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* heading = new QLabel(QStringLiteral("请输入相关参数"), this);
    QFont headingFont = font;
    headingFont.setPointSizeF(14.25);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    // The form has its entries by now, as form_ is initialised before this body runs.
    const ConversionEntries& loaded = form_.loaded();
    auto* grid = new QGridLayout;
    for (int k = 0; k < ConversionParameterCount; ++k) {
        const ParameterRow& row = Rows[std::size_t(k)];
        auto* symbol = new QLabel(QString::fromUtf16(row.symbol), this);
        symbol->setTextFormat(Qt::RichText);
        auto* box = new QLineEdit(loaded.boxes[std::size_t(k)], this);
        // γ2's box is the narrow one, ending where the others end.
        box->setFixedWidth(k == ConversionParameterCount - 1 ? 60 : 111);
        auto* unit = new QLabel(QString::fromUtf16(row.unit), this);
        unit->setTextFormat(Qt::RichText);
        grid->addWidget(symbol, k, 0);
        grid->addWidget(new QLabel(QString::fromUtf16(row.meaning), this), k, 1);
        grid->addWidget(box, k, 2, Qt::AlignRight);
        grid->addWidget(unit, k, 3);
        boxes_[std::size_t(k)] = box;
    }
    layout->addLayout(grid);

    auto* kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QStringLiteral("自平衡类型"), this));
    compression_ = new QRadioButton(QStringLiteral("抗压"), this);
    uplift_ = new QRadioButton(QStringLiteral("抗拔"), this);
    // The group keeps the two exclusive, and one is checked from the start, so entries() need only
    // look at uplift_.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(compression_);
    kinds->addButton(uplift_);
    (loaded.uplift ? uplift_ : compression_)->setChecked(true);
    kind->addWidget(compression_);
    kind->addWidget(uplift_);
    kind->addStretch();
    layout->addLayout(kind);

    auto* buttons = new QHBoxLayout;
    save_ = button(QStringLiteral("保存参数"), this);
    convert_ = button(QStringLiteral("等效转换"), this);
    exit_ = button(QStringLiteral("退出"), this);
    // Saving leaves the dialog open, whether it succeeds or not.
    connect(save_, &QPushButton::clicked, this, [this] {
        if (!form_.save(entries())) focusRefusedBox();
    });
    // Only a successful conversion closes the dialog as accepted; after a refusal it stays open
    // with the texts as typed.
    connect(convert_, &QPushButton::clicked, this, [this] {
        if (form_.convert(entries()))
            accept();
        else
            focusRefusedBox();
    });
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    buttons->addWidget(save_);
    buttons->addWidget(convert_);
    buttons->addWidget(exit_);
    layout->addLayout(buttons);
    // Comes last because it measures the finished layout. It may move the widgets under a scroll
    // area, but they stay the same objects, so the pointers in boxes_ and the connections hold.
    fitToScreen(*this);
}

// Takes the texts just as typed, empty ones included; nothing is parsed or checked here.
ConversionEntries ConversionDialog::entries() const {
    ConversionEntries e;
    for (std::size_t k = 0; k < boxes_.size(); ++k) e.boxes[k] = boxes_[k]->text();
    e.uplift = uplift_->isChecked();
    return e;
}

// Meant for right after a refused save or convert. The form may name no box, and then the focus
// stays where it is.
void ConversionDialog::focusRefusedBox() {
    const auto box = form_.refusedBox();
    if (!box) return;
    QLineEdit* edit = boxes_[std::size_t(*box)];
    edit->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, typing replaces the refused value.
    edit->selectAll();
}

} // namespace vrt
