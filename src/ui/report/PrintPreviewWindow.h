// The print preview window: the report of the open test page by page, its toolbar (print, pages,
// views and zoom, page box, page count, close), and printing through the system's printers.
#pragma once

#include "core/export/WordExport.h"
#include "core/platform/Asker.h"
#include "core/report/PrintReport.h"
#include "core/report/ReportComposition.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QToolButton;

namespace vrt {

class ReportPageView;
struct SessionParts;

// Paints pages [from, to] (from 1) of the report on `printer`, each as the composition lets it
// go: a long test's pages are never held together.
void printReportPages(QPrinter& printer, const ReportPages& report, int from, int to);

// The system's printers and the PDF writer.
class SystemReportPrinter : public ReportPrinter {
public:
    explicit SystemReportPrinter(QWidget* parent) : parent_(parent) {}
    bool available() override;
    bool print(const ReportPages& report, QString& file) override;
    QString writePdf(const ReportPages& report, const QString& path) override;

private:
    QWidget* parent_;
};

class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the report of `s` (both passes); the session is only read.
    PrintPreviewWindow(const SessionParts& s, Asker& asker, QWidget* parent = nullptr);
    // Shows the report `compose` composes (both passes), for the test `s`.
    PrintPreviewWindow(const SessionParts& s, Asker& asker, ReportComposer compose,
                       QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // The report's pages, the ones in sight held.
    const ReportPages& pages() const { return *pages_; }
    const ReportDocument& document() const;
    int pageCount() const;
    int currentPage() const;
    double zoom() const;
    // A tool of the band "abPrint" or of the menu of "放大镜", by its name.
    QAction* tool(const QString& name) const;
    QComboBox* pageBox() const { return pageBox_; }
    QLabel* countLabel() const { return countLabel_; }
    QToolButton* viewButton() const { return viewButton_; }
    // What the report printed as "--" or could not draw.
    QString statusText() const;
    // Runs a tool as a click would.
    void click(const QString& name);
    // Printing goes here instead of the system's printers (tests).
    void setPrinter(ReportPrinter* printer) { printerOverride_ = printer; }
    // The outcome of the last print, for the caller to show.
    const CommandResult& printResult() const { return printResult_; }
    // The Word export's tools come from here instead of the installed programs (tests).
    void setWordTools(std::function<WordExportTools()> tools) { wordTools_ = std::move(tools); }

private:
    void build();
    void showPage(int page);
    void setZoom(double percent);
    void printReportNow();
    void exportWord();

    const SessionParts s_;
    Asker& asker_;
    std::unique_ptr<ReportPages> pages_;
    QStringList notes_; // values the report shows as "--", and why
    double zoomStep_ = 10;
    ReportPageView* preview_ = nullptr;
    QComboBox* pageBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* status_ = nullptr;
    QToolButton* viewButton_ = nullptr;
    ReportPrinter* printerOverride_ = nullptr;
    CommandResult printResult_;
    std::function<WordExportTools()> wordTools_;
};

} // namespace vrt
