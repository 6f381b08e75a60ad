// The print preview window over the report's page view; the pages are painted by the report's
// page painter, the same as for the printer and PDF, and printed as they are composed again.
#include "ui/report/PrintPreviewWindow.h"
#include "ui/app/ScreenFit.h"
#include "ui/report/ReportPageView.h"

#include "core/export/ExportProgress.h"
#include "core/export/WordExport.h"
#include "core/model/SessionParts.h"
#include "core/report/PreviewZoom.h"
#include "render/Fonts.h"
#include "render/ReportPainter.h"
#include "render/WordPictures.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vrt {

namespace {

// Shows a composed report in a zoomable page view and sends it to a printer, a PDF or Word. One
// ReportPages object feeds the view, the page count and the printing, so it is created before the
// tool bar and the view are built. Each tool and menu entry carries its command as its object
// name, and they all end in one dispatcher that compares these names. The page box and the view
// follow each other through their signals. A print request closes the window, while a Word export
// leaves it open and borrows its status line.
void setUpPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

} // namespace

// from and to are page numbers counted from 1, both included, while the stream counts its index
// from 0: from 2 to 3 paints the indexes 1 and 2.
void printReportPages(QPrinter& printer, const ReportPages& report, int from, int to) {
    keepLargeBuffersInHeap(); // a printer takes its pages as PDF too
    QPainter painter(&printer);
    // The sheet is the whole paper in device pixels, starting at its corner. This fits a printer
    // set to full page, as setUpPrinter() does; otherwise the origin would lie inside the margins.
    const QRectF sheet(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    bool first = true;
    report.stream([&](const ReportDocument& doc, int index, std::vector<ReportItem> items) {
        if (index + 1 < from || index + 1 > to) return;
        // The painter already stands on a first page when it begins, so a new page is asked for
        // only before the later ones. Doing it each time would put out a blank sheet first.
        if (!first) printer.newPage();
        first = false;
        paintReportPage(painter, doc, index, items, sheet);
    });
}

bool SystemReportPrinter::available() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool SystemReportPrinter::print(const ReportPages& report, QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from A4 portrait.
    setUpPrinter(printer);
    QPrintDialog dialog(&printer, parent_);
    dialog.setMinMax(1, report.pageCount());
    if (dialog.exec() != QDialog::Accepted) return false;
    // Qt reports 0 for both ends when no range was chosen, which here means the whole report. For
    // 12 pages, 0 and 0 give 1 to 12, and 3 to 20 gives 3 to 12.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to =
        printer.toPage() > 0 ? std::min(printer.toPage(), report.pageCount()) : report.pageCount();
    printReportPages(printer, report, from, to);
    // The dialog's "print to file" writes a PDF there.
    file = printer.outputFileName();
    return true;
}

QString SystemReportPrinter::writePdf(const ReportPages& report, const QString& path) {
    // Takes the composer rather than the pages already built, so the PDF comes from a composition
    // of its own and no printer dialog is involved.
    return writeComposedReportPdf(report.composer(), path);
}

PrintPreviewWindow::PrintPreviewWindow(const SessionParts& s, Asker& asker, QWidget* parent)
    : PrintPreviewWindow(s, asker, ReportComposer(), parent) {}

PrintPreviewWindow::PrintPreviewWindow(const SessionParts& s, Asker& asker, ReportComposer compose,
                                       QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker) {
    // Both installations come before the pages are composed, so that the composition already runs
    // with them.
    installReportPictureSizer();
    installFontSubstitutions();
    // Both passes: the first counts pages and labels for the totals the second prints.
    if (!compose) compose = [this](ReportDocument& doc) { return composeReport(doc, s_); };
    // The default composer captures this window and may be called again later for printing, so the
    // pages must not outlive the window.
    pages_ = std::make_unique<ReportPages>(std::move(compose));
    notes_ = pages_->composed().notes;
    build();
    fitToScreen(*this);
}

const ReportDocument& PrintPreviewWindow::document() const {
    return pages_->document();
}

int PrintPreviewWindow::pageCount() const {
    return pages_->pageCount();
}

void PrintPreviewWindow::build() {
    setWindowTitle(QStringLiteral("打印预览"));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("abPrint"));
    // The name is the key that click() compares and tool() searches for; the caption is only what
    // the user reads. The first-page tool, for instance, is named 首页 but shows 第一页. Renaming one
    // means changing the comparison too.
    const auto addTool = [&](const QString& name, const QString& caption) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, name] { click(name); });
        return a;
    };
    addTool(QStringLiteral("打印"), QStringLiteral("打印"));
    addTool(QStringLiteral("导出Word"), QStringLiteral("导出Word"));
    bar->addSeparator();
    addTool(QStringLiteral("首页"), QStringLiteral("第一页"));
    addTool(QStringLiteral("上一页"), QStringLiteral("上一页"));
    addTool(QStringLiteral("下一页"), QStringLiteral("下一页"));
    addTool(QStringLiteral("最后一页"), QStringLiteral("最后一页"));
    bar->addSeparator();
    viewButton_ = new QToolButton(bar);
    viewButton_->setObjectName(QStringLiteral("放大镜"));
    viewButton_->setText(QStringLiteral("整页"));
    viewButton_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(viewButton_);
    menu->setObjectName(QStringLiteral("带区3"));
    const auto addMenuTool = [&](const QString& name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, name] { click(name); });
    };
    for (const char16_t* name : {u"整页", u"页宽", u"两页", u"最小"})
        addMenuTool(QString::fromUtf16(name), QString::fromUtf16(name));
    menu->addSeparator();
    // The names are bare numbers because click() converts them to the zoom percentage; the percent
    // sign is added for display only.
    for (const char16_t* name : {u"150", u"100", u"75", u"50", u"25"})
        addMenuTool(QString::fromUtf16(name), QString::fromUtf16(name) + QLatin1Char('%'));
    viewButton_->setMenu(menu);
    bar->addWidget(viewButton_);
    addTool(QStringLiteral("放大"), QStringLiteral("放大"));
    addTool(QStringLiteral("缩小"), QStringLiteral("缩小"));
    bar->addSeparator();
    pageBox_ = new QComboBox(bar);
    pageBox_->setObjectName(QStringLiteral("页数"));
    // Item i stands at index i - 1, which the conversions between page and index rely on. The box
    // is filled before its signal is connected, because adding the first item already changes its
    // text while preview_ does not exist yet.
    for (int i = 1; i <= pageCount(); ++i) pageBox_->addItem(QString::number(i));
    bar->addWidget(pageBox_);
    countLabel_ = new QLabel(QStringLiteral("页 共%1页").arg(pageCount()), bar);
    countLabel_->setObjectName(QStringLiteral("共多少页"));
    bar->addWidget(countLabel_);
    bar->addSeparator();
    addTool(QStringLiteral("退出"), QStringLiteral("退出"));

    preview_ = new ReportPageView(*pages_, this);
    // The view and the box drive each other, and the comparison ends the circle. If the view moves
    // to page 4, the box goes to index 3 and its text calls showPage(4), which finds the box
    // already there.
    connect(preview_, &ReportPageView::currentPageChanged, this, [this](int page) {
        if (pageBox_->currentIndex() != page - 1) pageBox_->setCurrentIndex(page - 1);
    });
    connect(pageBox_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bool ok = false;
        const int page = text.toInt(&ok);
        if (ok) showPage(page);
    });
    status_ = new QLabel(statusText(), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(preview_, 1);
    layout->addWidget(status_);
    // The window opens on the whole page, matching the caption 整页 that the view button starts
    // with.
    preview_->fitInView();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Defined here, where ReportPages is a complete type, as deleting it through its unique_ptr
// requires.
PrintPreviewWindow::~PrintPreviewWindow() = default;

QString PrintPreviewWindow::statusText() const {
    return notes_.join(QStringLiteral("；"));
}

int PrintPreviewWindow::currentPage() const {
    return preview_->currentPage();
}

double PrintPreviewWindow::zoom() const {
    // The view works with a factor and the window with percent, so 0.75 is reported as 75;
    // setZoom() is the reverse.
    return preview_->zoomFactor() * 100;
}

QAction* PrintPreviewWindow::tool(const QString& name) const {
    // The search covers nested children, so menu entries are found as well as tools. An unknown
    // name gives null.
    return findChild<QAction*>(name);
}

void PrintPreviewWindow::showPage(int page) {
    // A page outside the report leaves the page shown as it is.
    if (page >= 1 && page <= preview_->pageCount()) preview_->setCurrentPage(page);
    // Brings the box back to the page really shown. On page 5 of 5 the next-page tool asks for 6,
    // the view does not move and the box stays at index 4.
    if (pageBox_->count() > 0 && currentPage() >= 1) pageBox_->setCurrentIndex(currentPage() - 1);
}

void PrintPreviewWindow::setZoom(double percent) {
    preview_->setZoomFactor(percent / 100);
}

void PrintPreviewWindow::exportWord() {
    // The same export as the main window's command; its progress shows on this window's status
    // line, and the tool stays disabled while it runs.
    QAction* tool = findChild<QAction*>(QStringLiteral("导出Word"));
    ExportProgress progress(
        [this](const QString& text) {
            status_->setText(text);
            // The export runs inside this call, so the status line is repainted only if events are
            // processed here. User input is held back, so that a click cannot start another tool
            // in the middle of the export.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        [tool](bool lock) {
            if (tool) tool->setEnabled(!lock);
        });
    // Tools set in wordTools_ take precedence over the program's own.
    exportWordReport(s_, asker_, wordTools_ ? wordTools_() : programWordExportTools(), progress);
    // Replaces the last progress text with the report's notes again.
    status_->setText(statusText());
}

void PrintPreviewWindow::click(const QString& name) {
    if (name == u"打印")
        printReportNow();
    else if (name == u"导出Word")
        exportWord();
    else if (name == u"首页")
        showPage(1);
    else if (name == u"上一页")
        showPage(currentPage() - 1);
    else if (name == u"下一页")
        showPage(currentPage() + 1);
    else if (name == u"最后一页")
        showPage(preview_->pageCount());
    else if (name == u"整页" || name == u"页宽" || name == u"两页" || name == u"最小") {
        // Page width has no mode of its own: it uses the single page mode and differs only in the
        // fit chosen below.
        preview_->setMode(name == u"两页"   ? ReportPageView::Mode::FacingPages
                          : name == u"最小" ? ReportPageView::Mode::AllPages
                                            : ReportPageView::Mode::SinglePage);
        if (name == u"页宽")
            preview_->fitToWidth();
        else
            preview_->fitInView();
        viewButton_->setText(name);
    } else if (name == u"150" || name == u"100" || name == u"75" || name == u"50" ||
               name == u"25") {
        // A fixed percentage also leaves the two-page and all-pages views.
        preview_->setMode(ReportPageView::Mode::SinglePage);
        setZoom(name.toDouble());
        viewButton_->setText(name + QLatin1Char('%'));
    } else if (name == u"放大" || name == u"缩小") {
        // Both directions start from the zoom in force, even one that came from fitting the page,
        // and share zoomStep_.
        const double z =
            name == u"放大" ? previewZoomIn(zoom(), zoomStep_) : previewZoomOut(zoom(), zoomStep_);
        setZoom(z);
        viewButton_->setText(QString::number(z) + QLatin1Char('%'));
    } else if (name == u"退出")
        reject();
}

void PrintPreviewWindow::printReportNow() {
    SystemReportPrinter system(this);
    // The system printer is a local object that lives until the print call returns; an override,
    // if set, is used in its place.
    ReportPrinter& printer = printerOverride_ ? *printerOverride_ : system;
    // Only the last suffix is dropped: a file pile.1.dat suggests pile.1.pdf.
    const QString suggested =
        QFileInfo(s_.CurrentFilePath).completeBaseName() + QStringLiteral(".pdf");
    printResult_ = printReport(*pages_, asker_, printer, suggested);
    // A print started here closes the preview, confirmed or not.
    accept();
}

} // namespace vrt
