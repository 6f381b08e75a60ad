// The preview's view of the report's pages: one page, two side by side or many small ones,
// at a zoom or fitted to the window, scrolled through. Only the pages in sight are painted, and
// only they (and a few more) are held: the rest are composed again when they come into sight.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <utility>

namespace vrt {

class ReportPages;

class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Mode { SinglePage, FacingPages, AllPages };

    ReportPageView(ReportPages& pages, QWidget* parent = nullptr);

    int pageCount() const;
    // The page the view is at (from 1; 0 without pages): the one last gone to, or, once the
    // user scrolled, the one most in sight.
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    // 1 shows a page at its size on paper, as the screen measures it.
    double zoomFactor() const { return zoom_; }
    void setZoomFactor(double zoom);
    // The whole page (or two, or a few rows of small ones) in the window, or its width, kept so
    // when the window changes size.
    void fitInView();
    void fitToWidth();
    // The pages in sight now, from 0 (first > last when none).
    std::pair<int, int> pagesInSight() const;
    // Where page `index` (from 0) stands in the view's content.
    QRect pageRect(int index) const;

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { None, Whole, Width };
    int columns() const;
    QSize pageSize() const; // at the zoom, in pixels
    QSize contentSize() const;
    int leftOffset() const; // the content is centred when it is narrower than the window
    void layOut();
    void applyFit();
    void scrollTo(int page);
    int mostInSight() const;
    void setCurrent(int page);

    ReportPages& pages_;
    Mode mode_ = Mode::SinglePage;
    Fit fit_ = Fit::Whole;
    double zoom_ = 1;
    int current_ = 0;
    bool scrolling_ = false; // the view scrolls itself to a page
    static constexpr int Gap = 12;
};

} // namespace vrt
