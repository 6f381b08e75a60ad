// The print preview window over QPrintPreviewWidget; the pages are painted by the report's page
// painter, the same as for the printer and PDF.
#include "ui/report/PrintPreviewWindow.h"
#include "ui/app/ScreenFit.h"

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
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vrt {

namespace {

void paintDocument(QPrinter& printer, const ReportDocument& doc, int from, int to) {
    keepLargeBuffersInHeap(); // a printer takes its pages as PDF too
    QPainter painter(&printer);
    const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
    for (int page = from; page <= to; ++page) {
        if (page > from) printer.newPage();
        paintReportPage(painter, doc, page - 1, QRectF(QPointF(0, 0), sheet.size()));
    }
}

void setUpPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

} // namespace

bool SystemReportPrinter::available() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool SystemReportPrinter::print(const ReportDocument& doc, QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintDialog dialog(&printer, parent_);
    dialog.setMinMax(1, doc.pageCount());
    if (dialog.exec() != QDialog::Accepted) return false;
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to =
        printer.toPage() > 0 ? std::min(printer.toPage(), doc.pageCount()) : doc.pageCount();
    paintDocument(printer, doc, from, to);
    // The dialog's "print to file" writes a PDF there.
    file = printer.outputFileName();
    return true;
}

QString SystemReportPrinter::writePdf(const ReportDocument& doc, const QString& path) {
    return writeReportPdf(doc, path);
}

PrintPreviewWindow::PrintPreviewWindow(const SessionParts& s, Asker& asker, QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), printer_(std::make_unique<QPrinter>()) {
    installReportPictureSizer();
    // Both passes: the first counts pages and labels for the totals the second prints.
    const ComposedReport composed = composeReport(doc_, s_);
    notes_ = composed.notes;
    pageCount_ = composed.firstPassPages;
    build();
    fitToScreen(*this);
}

PrintPreviewWindow::PrintPreviewWindow(const SessionParts& s, Asker& asker, ReportDocument doc,
                                       QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), doc_(std::move(doc)), pageCount_(doc_.pageCount()),
      printer_(std::make_unique<QPrinter>()) {
    build();
    fitToScreen(*this);
}

void PrintPreviewWindow::build() {
    installFontSubstitutions();
    setWindowTitle(QStringLiteral("打印预览"));
    setUpPrinter(*printer_);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("abPrint"));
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
    for (const char16_t* name : {u"150", u"100", u"75", u"50", u"25"})
        addMenuTool(QString::fromUtf16(name), QString::fromUtf16(name) + QLatin1Char('%'));
    viewButton_->setMenu(menu);
    bar->addWidget(viewButton_);
    addTool(QStringLiteral("放大"), QStringLiteral("放大"));
    addTool(QStringLiteral("缩小"), QStringLiteral("缩小"));
    bar->addSeparator();
    pageBox_ = new QComboBox(bar);
    pageBox_->setObjectName(QStringLiteral("页数"));
    for (int i = 1; i <= pageCount_; ++i) pageBox_->addItem(QString::number(i));
    bar->addWidget(pageBox_);
    countLabel_ = new QLabel(QStringLiteral("页 共%1页").arg(pageCount_), bar);
    countLabel_->setObjectName(QStringLiteral("共多少页"));
    bar->addWidget(countLabel_);
    bar->addSeparator();
    addTool(QStringLiteral("退出"), QStringLiteral("退出"));

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { paintPages(printer); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (pageBox_->currentIndex() != currentPage() - 1)
            pageBox_->setCurrentIndex(currentPage() - 1);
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
    preview_->fitInView();
    preview_->updatePreview();
    setWindowState(windowState() | Qt::WindowMaximized);
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

QString PrintPreviewWindow::statusText() const {
    return notes_.join(QStringLiteral("；"));
}

void PrintPreviewWindow::paintPages(QPrinter* printer) {
    if (doc_.pageCount() == 0) return;
    paintDocument(*printer, doc_, 1, doc_.pageCount());
}

int PrintPreviewWindow::currentPage() const {
    return preview_->currentPage();
}

double PrintPreviewWindow::zoom() const {
    return preview_->zoomFactor() * 100;
}

QAction* PrintPreviewWindow::tool(const QString& name) const {
    return findChild<QAction*>(name);
}

void PrintPreviewWindow::showPage(int page) {
    // A page outside the report leaves the page shown as it is.
    if (page >= 1 && page <= preview_->pageCount()) preview_->setCurrentPage(page);
    if (pageBox_->count() > 0 && currentPage() >= 1) pageBox_->setCurrentIndex(currentPage() - 1);
}

void PrintPreviewWindow::setZoom(double percent) {
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(percent / 100);
}

void PrintPreviewWindow::exportWord() {
    // The same export as the main window's command; its progress shows on this window's status
    // line, and the tool stays disabled while it runs.
    QAction* tool = findChild<QAction*>(QStringLiteral("导出Word"));
    ExportProgress progress(
        [this](const QString& text) {
            status_->setText(text);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        [tool](bool lock) {
            if (tool) tool->setEnabled(!lock);
        });
    exportWordReport(s_, asker_, wordTools_ ? wordTools_() : programWordExportTools(), progress);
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
        preview_->setViewMode(name == u"两页"   ? QPrintPreviewWidget::FacingPagesView
                              : name == u"最小" ? QPrintPreviewWidget::AllPagesView
                                                : QPrintPreviewWidget::SinglePageView);
        if (name == u"页宽")
            preview_->fitToWidth();
        else
            preview_->fitInView();
        viewButton_->setText(name);
    } else if (name == u"150" || name == u"100" || name == u"75" || name == u"50" ||
               name == u"25") {
        preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
        setZoom(name.toDouble());
        viewButton_->setText(name + QLatin1Char('%'));
    } else if (name == u"放大" || name == u"缩小") {
        const double z =
            name == u"放大" ? previewZoomIn(zoom(), zoomStep_) : previewZoomOut(zoom(), zoomStep_);
        setZoom(z);
        viewButton_->setText(QString::number(z) + QLatin1Char('%'));
    } else if (name == u"退出")
        reject();
}

void PrintPreviewWindow::printReportNow() {
    SystemReportPrinter system(this);
    ReportPrinter& printer = printerOverride_ ? *printerOverride_ : system;
    const QString suggested =
        QFileInfo(s_.CurrentFilePath).completeBaseName() + QStringLiteral(".pdf");
    printResult_ = printReport(doc_, asker_, printer, suggested);
    // A print started here closes the preview, confirmed or not.
    accept();
}

} // namespace vrt
