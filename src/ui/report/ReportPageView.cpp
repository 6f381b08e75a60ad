// The preview's pages laid out in rows at the zoom and painted where they are in sight.
#include "ui/report/ReportPageView.h"

#include "core/report/ReportPages.h"
#include "render/ReportPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace vrt {

// Shows the report's pages as a grid and keeps track of the current one. Page positions are in
// content coordinates, which start at the grid's top left corner; painting and hit areas shift
// them by leftOffset() and the scroll bars. A change of mode, zoom or window size works out the
// zoom, then the scroll ranges, then scrolls to current_, and each step needs the one before it.
// Scrolling by the user goes the other way: the page with the largest visible area becomes current
// and is announced. Page numbers count from 1, with 0 for an empty report, while grid indices
// count from 0.
ReportPageView::ReportPageView(ReportPages& pages, QWidget* parent)
    : QAbstractScrollArea(parent), pages_(pages), current_(pages.pageCount() > 0 ? 1 : 0) {
    // paintEvent() fills the whole viewport itself, so a background drawn by Qt would be wasted.
    viewport()->setAutoFillBackground(false);
    layOut();
}

int ReportPageView::pageCount() const {
    return pages_.pageCount();
}

int ReportPageView::columns() const {
    switch (mode_) {
    case Mode::SinglePage:
        return 1;
    case Mode::FacingPages:
        return 2;
    case Mode::AllPages:
        break;
    }
    // As many columns as fit. If Gap were 10, a viewport of 1000 and pages 200 wide would give 990
    // / 210 = 4, or 3 if the report has only three pages.
    const int across = (viewport()->width() - Gap) / std::max(1, pageSize().width() + Gap);
    return std::clamp(across, 1, std::max(1, pageCount()));
}

QSize ReportPageView::pageSize() const {
    // Twips to inches to pixels: 7200 twips at 96 dpi and zoom 0.5 give 5 * 96 * 0.5 = 240.
    const double w = ReportDocument::PageWidth / 1440 * logicalDpiX() * zoom_;
    const double h = ReportDocument::PageHeight / 1440 * logicalDpiY() * zoom_;
    return {std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h)))};
}

QSize ReportPageView::contentSize() const {
    const QSize page = pageSize();
    const int cols = columns();
    // Rounds up, so 5 pages in 2 columns take (5 + 1) / 2 = 3 rows.
    const int rows = (pageCount() + cols - 1) / cols;
    return {cols * (page.width() + Gap) + Gap, std::max(1, rows) * (page.height() + Gap) + Gap};
}

int ReportPageView::leftOffset() const {
    // Centres a grid narrower than the window; a wider one starts at 0 and is moved by the scroll
    // bar.
    return std::max(0, (viewport()->width() - contentSize().width()) / 2);
}

QRect ReportPageView::pageRect(int index) const {
    const QSize page = pageSize();
    const int cols = columns();
    return {Gap + (index % cols) * (page.width() + Gap),
            Gap + (index / cols) * (page.height() + Gap), page.width(), page.height()};
}

void ReportPageView::layOut() {
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, pageSize().height() / 20));
}

void ReportPageView::applyFit() {
    if (fit_ == Fit::None) return;
    const double pageW = ReportDocument::PageWidth / 1440 * logicalDpiX();
    const double pageH = ReportDocument::PageHeight / 1440 * logicalDpiY();
    const int across = mode_ == Mode::FacingPages ? 2 : 1;
    // Room for the gaps and a scroll bar, so that fitting does not make one appear.
    const double width = viewport()->width() - (across + 1) * Gap -
                         (fit_ == Fit::Width ? verticalScrollBar()->sizeHint().width() : 0);
    const double height = viewport()->height() - 2 * Gap;
    double zoom = width / (across * pageW);
    // The small pages of the overview come three rows to the window.
    if (fit_ == Fit::Whole)
        zoom =
            std::min(zoom, mode_ == Mode::AllPages ? (height / 3 - Gap) / pageH : height / pageH);
    // A window smaller than its gaps would give a zero or negative zoom.
    zoom_ = std::max(zoom, 0.01);
}

void ReportPageView::setMode(Mode mode) {
    mode_ = mode;
    applyFit();
    layOut();
    scrollTo(current_);
}

void ReportPageView::setZoomFactor(double zoom) {
    // A zoom set by hand ends the fitting, or the next resize would replace it.
    fit_ = Fit::None;
    zoom_ = std::max(zoom, 0.01);
    layOut();
    scrollTo(current_);
}

void ReportPageView::fitInView() {
    fit_ = Fit::Whole;
    applyFit();
    layOut();
    scrollTo(current_);
}

void ReportPageView::fitToWidth() {
    fit_ = Fit::Width;
    applyFit();
    layOut();
    scrollTo(current_);
}

void ReportPageView::setCurrentPage(int page) {
    if (page < 1 || page > pageCount()) return;
    scrollTo(page);
    // Set explicitly, since scrollTo() holds back the tracking and pages in the same row share one
    // scroll position.
    setCurrent(page);
}

void ReportPageView::scrollTo(int page) {
    if (page < 1) return;
    // setValue() calls scrollContentsBy() at once; the flag keeps that from choosing another
    // current page.
    scrolling_ = true;
    verticalScrollBar()->setValue(pageRect(page - 1).top() - Gap);
    scrolling_ = false;
    viewport()->update();
}

void ReportPageView::setCurrent(int page) {
    if (page == current_) return;
    current_ = page;
    emit currentPageChanged(page);
}

std::pair<int, int> ReportPageView::pagesInSight() const {
    // An end before the start makes loops over the range run zero times.
    if (pageCount() == 0) return {0, -1};
    const QSize page = pageSize();
    const int cols = columns();
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const int pitch = page.height() + Gap;
    // The rows whose pages reach below the top of the window and begin above its bottom.
    int firstRow = std::max(0, (top - Gap) / pitch);
    // The division counts the gap below a page as part of its row. With pages 100 high, Gap 10 and
    // top 115 it gives row 0, which ends at 110, so row 1 is first.
    if (Gap + firstRow * pitch + page.height() <= top) ++firstRow;
    const int lastRow = std::max(firstRow, (bottom - Gap + pitch - 1) / pitch - 1);
    return {std::min(firstRow * cols, pageCount() - 1),
            std::min((lastRow + 1) * cols - 1, pageCount() - 1)};
}

int ReportPageView::mostInSight() const {
    const auto [first, last] = pagesInSight();
    // The visible area in content coordinates, comparable with pageRect().
    const QRect sight(horizontalScrollBar()->value() - leftOffset(), verticalScrollBar()->value(),
                      viewport()->width(), viewport()->height());
    int best = first, bestArea = -1;
    for (int i = first; i <= last; ++i) {
        const QRect seen = pageRect(i).intersected(sight);
        const int area = seen.isEmpty() ? 0 : seen.width() * seen.height();
        // On a tie the earlier page wins.
        if (area > bestArea) best = i, bestArea = area;
    }
    return best + 1;
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    applyFit();
    layOut();
    scrollTo(current_);
}

void ReportPageView::scrollContentsBy(int, int) {
    if (!scrolling_ && pageCount() > 0) setCurrent(mostInSight());
    viewport()->update();
}

void ReportPageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    const auto [first, last] = pagesInSight();
    if (first > last) return;
    // Every page in sight composed at once, when one of them is not held.
    pages_.show(first, last);
    // From here on drawing is in content coordinates; the background above had to be filled before
    // the shift.
    painter.translate(leftOffset() - horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = first; i <= last; ++i) {
        const QRect r = pageRect(i);
        painter.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(r, Qt::white);
        // What a page draws past its edges is not on the paper.
        painter.save();
        painter.setClipRect(r);
        paintReportPage(painter, pages_.document(), i, pages_.items(i), QRectF(r));
        painter.restore();
    }
}

} // namespace vrt
