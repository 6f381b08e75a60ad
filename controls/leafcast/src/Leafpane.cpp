// The preview window of a recorded page, with zoom, scrolling, printing and the about box.
#include "leafcast/Leafpane.h"

#include "leafcast/ReferenceDevice.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace leafcast {

// Builds the window in an order that matters: the toolbar is filled and sized first, as its height
// tells the layout where the sheet's area begins, then the bars get their ranges and signals, and
// place() comes last, once the layout has values to give. The layout holds the zoom and scroll
// state, and the widgets are set from it.
Leafpane::Leafpane(std::shared_ptr<ReferenceDevice> device, QWidget* parent)
    : QDialog(parent), device_(std::move(device)), toolbar_(new QToolBar(this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)), corner_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Form1"));
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(false);
    resize(1000, 760);

    // The captions keep their trailing blanks; the keys name the buttons.
    const struct {
        const char* caption;
        const char* key;
        // Null for Print: printPicture() returns an Outcome and does not fit this pointer type, so
        // the loop below gives that button a lambda that shows a failure.
        void (Leafpane::*run)();
    } buttons[] = {
        {"Zoom + ", "Zoomin", &Leafpane::zoomIn},
        {"Zoom -  ", "Zoomout", &Leafpane::zoomOut},
        {"Print   ", "Print", nullptr},
        {"About  ", "About", &Leafpane::showAbout},
    };
    toolbar_->setMovable(false);
    // Opaque, so the sheet scrolled up under it does not show through between the buttons.
    toolbar_->setAutoFillBackground(true);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto& b : buttons) {
        QAction* action = toolbar_->addAction(QString::fromLatin1(b.caption));
        action->setObjectName(QString::fromLatin1(b.key));
        if (b.run)
            connect(action, &QAction::triggered, this, b.run);
        else
            connect(action, &QAction::triggered, this, [this] {
                const Outcome printed = printPicture();
                if (!printed.ok()) showOutcome(printed, this);
            });
    }
    toolbar_->adjustSize();
    // The width is still the one set by resize() above; resizeEvent() stretches the toolbar when
    // the window grows.
    toolbar_->setGeometry(0, 0, width(), toolbar_->sizeHint().height());

    horizontal_->setRange(0, PreviewLayout::HorizontalRange);
    horizontal_->setSingleStep(PreviewLayout::HorizontalStep);
    horizontal_->setPageStep(PreviewLayout::HorizontalPage);
    vertical_->setRange(0, PreviewLayout::VerticalRange);
    vertical_->setSingleStep(PreviewLayout::VerticalStep);
    vertical_->setPageStep(PreviewLayout::VerticalPage);
    // A moved bar only hands its value to the layout and asks for a repaint; the widgets stay
    // where they are, so place() is not needed.
    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int v) {
        layout_.scrollHorizontally(v);
        update();
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int v) {
        layout_.scrollVertically(v);
        update();
    });

    // The layout reckons in twips, so the toolbar's pixels are converted: at 96 dpi a height of 30
    // pixels becomes 450 twips. No page is there yet, hence the picture size of zero.
    layout_.load(toolbar_->height() / pixelsPerTwip(), device_->paperTwips(), QSizeF(0, 0));
    place();
}

Leafpane::~Leafpane() = default;

// A twip is 1/1440 inch, so at 96 dpi one pixel is 15 twips.
double Leafpane::pixelsPerTwip() const {
    return logicalDpiX() / 1440.0;
}

void Leafpane::showPage(const PagePicture& page) {
    page_ = page;
    // paintEvent() tells a stale image only by its size, so without this a new page of the same
    // size would show the old one's drawing.
    drawnPage_ = QImage();
    layout_.showPage(device_->paperTwips(), page.sizeTwips());
    place();
}

void Leafpane::zoomIn() {
    layout_.zoomIn();
    place();
}

void Leafpane::zoomOut() {
    layout_.zoomOut();
    place();
}

// Prints the recorded page itself, not the image drawn for the screen, so the zoom has no part in
// it. The caller has to show a failure.
Outcome Leafpane::printPicture() {
    return device_->print(page_);
}

void Leafpane::showAbout() {
    // On the stack although it has a parent: exec() returns only when the dialog closes, and the
    // dialog is gone before the window could delete it.
    LeafAbout about(this);
    about.exec();
}

// The scroll bars and the corner square where the layout has them.
void Leafpane::place() {
    const double scale = pixelsPerTwip();
    auto pixels = [scale](const QRectF& twips) {
        return QRectF(twips.topLeft() * scale, twips.size() * scale).toRect();
    };
    toolbar_->setGeometry(0, 0, width(), toolbar_->height());
    horizontal_->setGeometry(pixels(layout_.horizontalBar()));
    vertical_->setGeometry(pixels(layout_.verticalBar()));
    corner_->setGeometry(pixels(layout_.corner()));
    // Blocked until the function returns: setValue() would otherwise emit valueChanged and write
    // the bars' values back into the layout while it is being read.
    const QSignalBlocker h(horizontal_), v(vertical_);
    horizontal_->setValue(layout_.horizontalValue());
    vertical_->setValue(layout_.verticalValue());
    horizontal_->setVisible(layout_.scrollBarsVisible());
    vertical_->setVisible(layout_.scrollBarsVisible());
    // A zoom changes the sheet even where no bar moves, so the repaint is asked for here.
    update();
}

// The toolbar spans the window; the sheet and the bars keep their places (the window does not
// lay them out again).
void Leafpane::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    toolbar_->setGeometry(0, 0, width(), toolbar_->height());
}

void Leafpane::paintEvent(QPaintEvent*) {
    const double scale = pixelsPerTwip();
    auto pixels = [scale](const QRectF& twips) {
        return QRectF(twips.topLeft() * scale, twips.size() * scale);
    };
    QPainter painter(this);
    // The workspace of the application around the sheet.
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    painter.fillRect(pixels(layout_.sheet()), Qt::white);
    const QRectF picture = pixels(layout_.picture());
    const QSize shown = picture.size().toSize();
    // The page is played only when its size in pixels changes; other repaints reuse the image and
    // just place it anew. An empty size is left out, as a painter cannot work on a null image.
    if (!page_.isEmpty() && !shown.isEmpty() && drawnPage_.size() != shown) {
        // Transparent where the page draws nothing, as the page itself is.
        drawnPage_ = QImage(shown, QImage::Format_ARGB32_Premultiplied);
        drawnPage_.fill(Qt::transparent);
        QPainter onPage(&drawnPage_);
        page_.draw(onPage, QRectF(QPointF(0, 0), QSizeF(shown)));
    }
    // Without a page the image is null, and only the white sheet and the outline appear. The size
    // is compared again because an image from another zoom may remain when the picture has shrunk
    // to nothing.
    if (!drawnPage_.isNull() && drawnPage_.size() == shown)
        painter.drawImage(picture.topLeft(), drawnPage_);
    // A pen of width 0 is cosmetic, one pixel wide at any scale; the outline comes last so the
    // page does not cover it.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture);
}

LeafAbout::LeafAbout(QWidget* parent) : QDialog(parent) {
    const QString title = QStringLiteral("Leafcast");
    setWindowTitle(QStringLiteral("About ") + title);
    // CustomizeWindowHint drops the default decorations, leaving just the title and the close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* titleLabel = new QLabel(QStringLiteral(" ") + title, this);
    titleLabel->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    // Joined to the text by the compiler, so LEAFCAST_VERSION must be a string literal.
    auto* version = new QLabel(QStringLiteral("Version " LEAFCAST_VERSION), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(titleLabel);
    texts->addWidget(version);
    texts->addStretch();
    top->addLayout(texts, 1);
    // The stretch gives spare height to this row and keeps the button at the bottom.
    column->addLayout(top, 1);
    column->addWidget(ok, 0, Qt::AlignRight);
    // 5730 x 3555 twips, fixed.
    setFixedSize(int(5730 * logicalDpiX() / 1440.0), int(3555 * logicalDpiY() / 1440.0));
}

// Does nothing on success; otherwise it returns once the user has dismissed the box.
void showOutcome(const Outcome& outcome, QWidget* parent) {
    if (outcome.ok()) return;
    QMessageBox box(QMessageBox::NoIcon, outcome.title(), outcome.message(), QMessageBox::Ok,
                    parent);
    box.exec();
}

} // namespace leafcast
