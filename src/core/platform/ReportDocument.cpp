// Lays the report operations out into pages and keeps each call as a line for the tests.
#include "core/platform/ReportDocument.h"

#include "core/platform/CellText.h"
#include "core/platform/LineBreaks.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vrt {

namespace {

ReportDocument::PictureSizer& pictureSizer() {
    static ReportDocument::PictureSizer sizer;
    return sizer;
}

QString num(double v) {
    // Whole numbers, nearly all of them, without the cost of a general conversion.
    if (v == std::floor(v) && std::abs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 10);
}

QString quoted(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + text + QLatin1Char('"');
    QString t = text;
    t.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

bool hasLineBreak(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
}

// Whether a text has anything to draw: a character that trimming its lines keeps.
bool hasInk(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return !ch.isSpace(); });
}

QStringList textLines(const QString& text) {
    if (!hasLineBreak(text)) return {text};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The one line breaker of the report's texts: between words where that fits (Chinese words
// included), else within a word.
QStringList wrapped(const QString& line, double points, double width) {
    return breakLine(line, width, points);
}

// The lines of a cell as the page draws them: a text fitted to its cell on the lines it was
// fitted to, any other wrapped within the cell's margins (nearly every cell is one line).
// Whether a cell's text stands on one line as it is, as nearly every cell's does.
bool oneCellLine(const QString& source, double points, double width) {
    return !hasLineBreak(source) && reportTextWidth(source, points) <= width - CellPadding;
}

QStringList cellLines(const QString& text, const FittedCellText& fitted, double width, bool fit) {
    const QString& source = fit ? fitted.text : text;
    const double room = width - CellPadding;
    if (oneCellLine(source, fitted.points, width)) return {source.trimmed()};
    QStringList lines;
    if (fit) {
        for (const QString& part : wrappedCellText(source, width, fitted.points).split(u'\n'))
            lines << part.trimmed();
        return lines;
    }
    for (const QString& line : textLines(text))
        for (const QString& part : wrapped(line, fitted.points, room)) lines << part.trimmed();
    return lines;
}

// Composed lines as the writers take them: a line break between two, each broken line without
// the blanks it ended with. A word processor that broke the text again by its own measure split
// a label where the composition kept it ("检测 / 日期"); given the lines, it keeps them.
QString brokenText(const QStringList& lines) {
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) out += u'\n';
        QStringView line(lines[i]);
        if (i + 1 < lines.size())
            while (line.endsWith(u' ')) line.chop(1);
        out += line;
    }
    return out;
}

// A printable area of at least this size always remains between the margins.
constexpr double MinPrintable = 1440;

} // namespace

double reportTextWidth(const QString& text, double points) {
    // A wide (Chinese, full-width) character takes its font size, a blank a quarter of it and any
    // other half of it: a little more than the report fonts take.
    double ems = 0;
    for (QChar ch : text) ems += ch.unicode() >= 0x2E80 ? 1.0 : ch == QLatin1Char(' ') ? 0.25 : 0.5;
    return ems * points * 20;
}

void ReportDocument::setPictureSizer(PictureSizer sizer) {
    pictureSizer() = std::move(sizer);
}

void ReportDocument::record(const QString& call) {
    if (!keepCalls_) return;
    if (pending_.empty())
        calls_ << call;
    else
        pending_.push_back({call, std::nullopt});
}

const QStringList& ReportDocument::calls() const {
    for (const PendingCall& c : pending_)
        calls_ << (c.table
                       ? QStringLiteral("table %1 %2 %3 ")
                                 .arg(num(c.table->code), num(c.table->row), num(c.table->col)) +
                             quoted(c.table->value)
                       : c.line);
    pending_.clear();
    return calls_;
}

void ReportDocument::startDoc() {
    pages_.clear();
    finished_ = 0;
    placedLate_ = false;
    current_ = -1;
    y_ = top_;
    table_.reset();
    keptEnd_.reset();
    keptPictureSizes_.clear();
    calls_.clear();
    pending_.clear();
    record(QStringLiteral("startDoc"));
}

void ReportDocument::endDoc() {
    table_.reset();
    record(QStringLiteral("endDoc"));
}

void ReportDocument::setFontName(const QString& name) {
    fontName_ = name;
    record(QStringLiteral("fontName ") + quoted(name));
}

void ReportDocument::setFontSize(double points) {
    if (points > 0) fontSize_ = points;
    record(QStringLiteral("fontSize ") + num(points));
}

void ReportDocument::setBold(bool on) {
    bold_ = on;
    record(QStringLiteral("bold ") + num(on ? 1 : 0));
}

void ReportDocument::setAlignment(int code) {
    if (code >= ReportAlign::Left && code <= ReportAlign::Right) align_ = code;
    record(QStringLiteral("align ") + num(code));
}

void ReportDocument::setMargins(double left, double top, double right, double bottom) {
    // Negative margins are none; margins that would leave no printable area are cut back, the
    // far one first, so that the flow always has room and a paginator cannot loop.
    left = std::max(0.0, left);
    top = std::max(0.0, top);
    right = std::max(0.0, right);
    bottom = std::max(0.0, bottom);
    right = std::min(right, std::max(0.0, PageWidth - MinPrintable - left));
    left = std::min(left, PageWidth - MinPrintable - right);
    bottom = std::min(bottom, std::max(0.0, PageHeight - MinPrintable - top));
    top = std::min(top, PageHeight - MinPrintable - bottom);
    left_ = left;
    right_ = right;
    askedTop_ = top;
    askedBottom_ = bottom;
    applyBodyFloor();
    record(QStringLiteral("margins %1 %2 %3 %4").arg(num(left), num(top), num(right), num(bottom)));
}

void ReportDocument::setBodyFloor(BodyFloor floor) {
    bodyFloor_ = std::move(floor);
    applyBodyFloor();
}

void ReportDocument::applyBodyFloor() {
    double top = askedTop_, bottom = askedBottom_;
    // A running text of several lines begins a centimetre from the paper's edge at the nearest,
    // as a word processor sets it, and the body keeps its distance from the lines: a header of
    // five lines grew from above the body to 1.2 mm from the paper's top and then over the
    // page's title.
    const double lh = lineHeight(headerFooterSize_);
    if (printsHeader())
        top = std::max(top, RunningTextEdge + RunningTextGap + runningRows(false) * lh);
    if (printsFooter())
        bottom = std::max(bottom, RunningTextEdge + RunningTextGap + runningRows(true) * lh);
    if (bodyFloor_) {
        const auto [least, leastBottom] = bodyFloor_(*this);
        top = std::max(top, least);
        bottom = std::max(bottom, leastBottom);
    }
    bottom = std::min(bottom, std::max(0.0, PageHeight - MinPrintable - top));
    top = std::min(top, PageHeight - MinPrintable - bottom);
    top_ = top;
    bottom_ = bottom;
    if (current_ < 0) y_ = top_;
}

void ReportDocument::setHeader(const QString& text) {
    header_ = text;
    applyBodyFloor();
    record(QStringLiteral("header ") + quoted(text));
}

void ReportDocument::setFooter(const QString& text) {
    footer_ = text;
    applyBodyFloor();
    record(QStringLiteral("footer ") + quoted(text));
}

void ReportDocument::setHeaderFooterSize(double points) {
    if (points > 0) headerFooterSize_ = points;
    applyBodyFloor();
    record(QStringLiteral("headerFooterSize ") + num(points));
}

void ReportDocument::setHeaderFooterCode(int code) {
    if (code >= 0 && code <= 3) headerFooterCode_ = code;
    applyBodyFloor();
    record(QStringLiteral("headerFooterCode ") + num(code));
}

double ReportDocument::headerTop() const {
    return std::max(0.0, top_ - lineHeight(headerFooterSize_) - RunningTextGap);
}

int ReportDocument::runningRows(bool footer) const {
    const std::vector<RunningLine> lines = runningLines(footer, QStringLiteral("8888"));
    if (lines.empty()) return 0;
    return 1 + static_cast<int>(std::lround((lines.back().box.top() - lines.front().box.top()) /
                                            lineHeight(headerFooterSize_)));
}

void ReportDocument::numberPagesByLabels(bool on) {
    labelNumbers_ = on;
    record(QStringLiteral("numberPagesByLabels ") + num(on ? 1 : 0));
}

void ReportDocument::runningPageNumber(const QString& number) {
    record(QStringLiteral("runningPageNumber ") + quoted(number));
    page().runningNumber = number;
}

QString ReportDocument::runningNumberOf(int index) const {
    if (!labelNumbers_) return QString::number(index + 1);
    return index >= 0 && index < pageCount() ? pages_[static_cast<std::size_t>(index)].runningNumber
                                             : QString();
}

QStringList ReportDocument::headerParts(const QString& text, const QString& pageNumber) {
    QString t = text;
    t.replace(QStringLiteral("%d"), pageNumber);
    QStringList parts = t.split(QLatin1Char('|'));
    while (parts.size() < 3) parts << QString();
    // Anything past a third "|" belongs to the right part, but for the empty parts at the end:
    // a text the user parted into three, placed at the left as text + "||", prints no "||".
    while (parts.size() > 3 && parts.back().isEmpty()) parts.removeLast();
    if (parts.size() > 3) parts = {parts[0], parts[1], parts.mid(2).join(QLatin1Char('|'))};
    return parts;
}

std::vector<ReportDocument::RunningLine>
ReportDocument::runningLines(bool footer, const QString& pageNumber) const {
    const QStringList parts = headerParts(footer ? footer_ : header_, pageNumber);
    const double width = PageWidth - left_ - right_;
    const double size = headerFooterSize_, lh = lineHeight(size);
    const int aligns[] = {ReportAlign::Left, ReportAlign::Centre, ReportAlign::Right};
    double w[3];
    for (int i = 0; i < 3; ++i) w[i] = parts[i].isEmpty() ? 0 : reportTextWidth(parts[i], size);
    // Side parts keep half an em from the centred one and from each other.
    const double gap = size * 10;
    const auto beside = [&](double side) { return side == 0 || side + gap <= (width - w[1]) / 2; };
    const bool oneLine = w[1] > 0 ? w[1] <= width && beside(w[0]) && beside(w[2])
                                  : w[0] + w[2] + (w[0] > 0 && w[2] > 0 ? gap : 0) <= width;
    std::vector<RunningLine> lines;
    int rows = 0;
    for (int i = 0; i < 3; ++i) {
        if (parts[i].isEmpty()) continue;
        const QStringList pieces = oneLine ? QStringList{parts[i]} : wrapped(parts[i], size, width);
        for (int k = 0; k < pieces.size(); ++k)
            lines.push_back(
                {pieces[k], aligns[i], QRectF(left_, (oneLine ? 0 : rows + k) * lh, width, lh)});
        if (!oneLine) rows += static_cast<int>(pieces.size());
    }
    const double top =
        footer ? footerTop() : std::max(0.0, headerTop() - std::max(0, rows - 1) * lh);
    for (RunningLine& line : lines) line.box.translate(0, top);
    return lines;
}

QRectF ReportDocument::runningBand(bool footer) const {
    if (footer ? !printsFooter() : !printsHeader()) return {};
    QRectF band;
    for (const RunningLine& line : runningLines(footer, QStringLiteral("8888")))
        band = band.united(QRectF(0, line.box.top(), PageWidth, line.box.height()));
    return band;
}

void ReportDocument::setFootLabel(double top, double height) {
    footLabelTop_ = top;
    footLabelHeight_ = std::max(0.0, height);
}

double ReportDocument::footLabelTop(double top, double height) const {
    const QRectF footer = runningBand(true);
    if (footer.isEmpty() || !(top < footer.bottom() && footer.top() < top + height)) return top;
    return footer.bottom() + height <= PageHeight ? footer.bottom() : footer.top() - height;
}

QRectF ReportDocument::footBand() const {
    QRectF band = runningBand(true);
    if (footLabelHeight_ <= 0) return band;
    const double top = footLabelTop(footLabelTop_, footLabelHeight_);
    return band.united(QRectF(0, top, PageWidth, footLabelHeight_));
}

std::optional<double> ReportDocument::clearOfFooter(double top, double height, double floor) const {
    // The page number at the foot is as much in the way as the footer's lines: the signature
    // labels printed over "第 14 页" where the margins pushed them down to it.
    const QRectF band = footBand();
    if (band.isEmpty() || top + height <= band.top()) return top;
    if (band.top() - height >= floor) return band.top() - height;
    // Under the footer's lines would set the body below the page's foot, where nothing of it
    // belongs: the line goes on the next page.
    return std::nullopt;
}

ReportPage& ReportDocument::page() {
    // Before the first page (also a position read before anything was composed and set back).
    if (current_ < 0) {
        if (pages_.empty()) pages_.emplace_back();
        current_ = 0;
        y_ = std::max(y_, top_);
    }
    return pages_[static_cast<std::size_t>(current_)];
}

void ReportDocument::newPage() {
    record(QStringLiteral("newPage"));
    if (current_ < 0) { // nothing to break from: the first page
        page();
        return;
    }
    if (sink_) sink_->pageBreak();
    ++current_;
    if (current_ >= pageCount()) pages_.emplace_back();
    y_ = top_;
}

void ReportDocument::releaseEarlierPages() {
    for (int i = 0; i < current_ && i < pageCount(); ++i)
        std::vector<ReportItem>().swap(pages_[static_cast<std::size_t>(i)].items);
    calls_ = QStringList();
    std::vector<PendingCall>().swap(pending_);
}

void ReportDocument::handPages(int end) {
    if (!pageWriter_) return;
    for (; finished_ < end && finished_ < pageCount(); ++finished_) {
        std::vector<ReportItem>& items = pages_[static_cast<std::size_t>(finished_)].items;
        pageWriter_(*this, finished_, std::move(items));
        std::vector<ReportItem>().swap(items);
    }
}

void ReportDocument::finishEarlierPages() {
    handPages(current_);
}

bool ReportDocument::finishAllPages() {
    if (!pageWriter_) return true;
    for (int i = 0; i < finished_ && i < pageCount(); ++i)
        if (!pages_[static_cast<std::size_t>(i)].items.empty()) placedLate_ = true;
    handPages(pageCount());
    return !placedLate_;
}

void ReportDocument::documentPageNumbers(bool numbered, std::optional<int> firstNumber) {
    record(QStringLiteral("documentPageNumbers %1 %2")
               .arg(num(numbered ? 1 : 0), firstNumber ? num(*firstNumber) : QStringLiteral("-")));
    if (sink_) sink_->pageNumbers(numbered, firstNumber);
}

void ReportDocument::documentPageMargins(double top, double bottom) {
    record(QStringLiteral("documentPageMargins %1 %2").arg(num(top), num(bottom)));
    if (sink_) sink_->pageMargins(top, bottom);
}

void ReportDocument::ensureRoom(double h) {
    page();
    if (y_ + h > flowBottom() && y_ > top_) {
        ++current_;
        if (current_ >= pageCount()) pages_.emplace_back();
        y_ = top_;
    }
}

ReportItem ReportDocument::textItem(const QString& text, const QRectF& box, int align) const {
    return textItem(text, box, align, fontSize_);
}

ReportItem ReportDocument::textItem(const QString& text, const QRectF& box, int align,
                                    double points) const {
    ReportItem item;
    item.kind = ReportItem::Kind::Text;
    item.box = box;
    item.text = text;
    item.fontName = fontName_;
    item.fontSize = points;
    item.bold = bold_;
    item.align = align;
    return item;
}

void ReportDocument::paragraph(const QString& text) {
    record(QStringLiteral("paragraph ") + quoted(text));
    const double width = PageWidth - left_ - right_;
    QStringList lines;
    for (const QString& source : textLines(text)) lines << wrapped(source, fontSize_, width);
    // The writers take the lines as composed (a line that did not break stays as given).
    if (sink_)
        sink_->paragraph(lines.size() > 1 ? brokenText(lines) : text, sinkStyle(align_), width);
    const double h = lineHeight(fontSize_);
    for (const QString& line : lines) {
        ensureRoom(h);
        if (!line.isEmpty())
            place(page(), [&] { return textItem(line, QRectF(left_, y_, width, h), align_); });
        y_ += h;
    }
}

void ReportDocument::textBox(const QString& text, double left, double top, double width,
                             double height) {
    record(
        QStringLiteral("textBox %1 %2 %3 %4 ").arg(num(left), num(top), num(width), num(height)) +
        quoted(text));
    ReportPage& p = page();
    if (sink_)
        sink_->textBox(text, current_, QRectF(left, top, width, height), sinkStyle(align_), y_);
    const double h = lineHeight(fontSize_);
    double y = top;
    for (const QString& line : textLines(text)) {
        if (!line.isEmpty())
            place(p, [&] { return textItem(line, QRectF(left, y, width, h), align_); });
        y += h;
    }
    y_ = top + height;
}

void ReportDocument::line(double x1, double y1, double x2, double y2) {
    record(QStringLiteral("line %1 %2 %3 %4").arg(num(x1), num(y1), num(x2), num(y2)));
    place(page(), [&] {
        ReportItem item;
        item.kind = ReportItem::Kind::Line;
        item.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        return item;
    });
    if (sink_) sink_->line(current_, QLineF(x1, y1, x2, y2));
}

std::optional<ReportPicture> ReportDocument::loadPicture(const QString& path) {
    record(QStringLiteral("loadPicture ") + quoted(path));
    if (!pictureSizer()) return std::nullopt;
    std::optional<QSizeF> size = pictureSizer()(path);
    if (!size || size->isEmpty()) return std::nullopt;
    return ReportPicture{path, *size};
}

QSizeF ReportDocument::keptPictureSize(const QString& path, QSizeF size) {
    for (const auto& [kept, keptSize] : keptPictureSizes_)
        if (kept == path) return keptSize;
    keptPictureSizes_.emplace_back(path, size);
    return size;
}

// A picture (a signature beside its label) stays between the side margins and above the running
// footer's lines, or the paper's foot: moved in from the right margin, then made smaller with
// its proportions kept. A 240 x 90 pixel signature crossed the footer's text and, at the right
// margin's limit, the paper's edge.
QRectF ReportDocument::pictureBox(QRectF box, double roomRight) const {
    // A picture keeps its place and shrinks to its room: moved in from the right margin it
    // covered the label beside it.
    const double right = std::min(PageWidth - right_, roomRight);
    // A picture under the footer (its label moved there) keeps to the paper.
    const QRectF band = footBand();
    const double bottom =
        band.isEmpty() || box.top() >= band.bottom() - 1 ? PageHeight : band.top();
    double scale = 1;
    if (box.width() > 0 && box.right() > right) scale = (right - box.left()) / box.width();
    if (box.height() > 0 && box.bottom() > bottom)
        scale = std::min(scale, (bottom - box.top()) / box.height());
    if (scale < 1) box.setSize(box.size() * std::max(scale, 0.0));
    return box;
}

void ReportDocument::drawPicture(const ReportPicture& picture, double left, double top,
                                 double roomRight) {
    record(QStringLiteral("drawPicture %1 %2 ").arg(num(left), num(top)) + quoted(picture.path));
    const QRectF box = pictureBox(QRectF(QPointF(left, top), picture.size), roomRight);
    place(page(), [&] {
        ReportItem item;
        item.kind = ReportItem::Kind::Image;
        item.box = box;
        item.imagePath = picture.path;
        return item;
    });
    if (sink_) sink_->picture(picture.path, current_, box);
}

void ReportDocument::drawChart(const DisplayList& chart, double left, double top,
                               double percentWidth, double percentHeight) {
    record(QStringLiteral("drawChart %1 %2 %3% %4%")
               .arg(num(left), num(top), num(percentWidth), num(percentHeight)));
    if (percentWidth <= 0 || percentHeight <= 0) return;
    const QRectF box(left, top, ChartSurfaceWidth * percentWidth / 100,
                     ChartSurfaceHeight * percentHeight / 100);
    place(page(), [&] {
        ReportItem item;
        item.kind = ReportItem::Kind::Chart;
        item.box = box;
        item.chart = std::make_shared<const DisplayList>(chart);
        return item;
    });
    if (sink_) sink_->chart(chart, current_, box);
}

void ReportDocument::setTableBorder(int code) {
    border_ = code;
    record(QStringLiteral("tableBorder ") + num(code));
}

void ReportDocument::namedStyle(const QString& name, int mask) {
    record(QStringLiteral("style ") + quoted(name) + QLatin1Char(' ') + num(mask));
}

void ReportDocument::startTable() {
    record(QStringLiteral("startTable"));
    table_ = Table{};
}

void ReportDocument::resizeTable(int oldRows, int oldCols) {
    Table& t = *table_;
    Table old = t;
    old.rows = oldRows;
    old.cols = oldCols;
    const std::size_t cells = static_cast<std::size_t>(t.rows) * static_cast<std::size_t>(t.cols);
    t.rowHeight.assign(static_cast<std::size_t>(t.rows), 0);
    t.colWidth.assign(static_cast<std::size_t>(t.cols), 0);
    t.text.assign(cells, QString());
    t.colSpan.assign(cells, 1);
    t.rowSpan.assign(cells, 1);
    t.align.assign(cells, 0);
    t.fit.assign(cells, 0);
    for (int r = 0; r < std::min(old.rows, t.rows); ++r) {
        t.rowHeight[r] = old.rowHeight[r];
        for (int c = 0; c < std::min(old.cols, t.cols); ++c) {
            const std::size_t to = r * t.cols + c, from = r * old.cols + c;
            t.text[to] = old.text[from];
            t.colSpan[to] = old.colSpan[from];
            t.rowSpan[to] = old.rowSpan[from];
            t.align[to] = old.align[from];
            t.fit[to] = old.fit[from];
        }
    }
    for (int c = 0; c < std::min(old.cols, t.cols); ++c) t.colWidth[c] = old.colWidth[c];
}

void ReportDocument::tableSet(int code, int row, int col, const QString& value) {
    // A setting per cell: its line is made when the calls are read.
    if (keepCalls_) pending_.push_back({QString(), TableCall{code, row, col, value}});
    if (!table_) return;
    Table& t = *table_;
    bool isNumber = false;
    // Cell texts are most of the settings and are never numbers to the table.
    const double v = code == TableSetting::CellText ? 0 : value.trimmed().toDouble(&isNumber);
    const bool cell = row >= 1 && row <= t.rows && col >= 1 && col <= t.cols;
    const std::size_t i = cell ? static_cast<std::size_t>((row - 1) * t.cols + col - 1) : 0;
    switch (code) {
    case TableSetting::Rows:
    case TableSetting::Cols:
        if (isNumber && v >= 0 && v <= 100000) {
            const int oldRows = t.rows, oldCols = t.cols;
            (code == TableSetting::Rows ? t.rows : t.cols) = static_cast<int>(v);
            resizeTable(oldRows, oldCols);
        }
        break;
    case TableSetting::RowHeight:
        if (!isNumber || v <= 0) break;
        if (row == 0)
            t.allRowHeight = v;
        else if (row <= t.rows)
            t.rowHeight[row - 1] = v;
        break;
    case TableSetting::ColWidth:
        if (!isNumber || v <= 0) break;
        if (col == 0)
            t.allColWidth = v;
        else if (col <= t.cols)
            t.colWidth[col - 1] = v;
        break;
    case TableSetting::ColSpan:
    case TableSetting::RowSpan:
        if (cell && isNumber && v >= 1)
            (code == TableSetting::ColSpan ? t.colSpan : t.rowSpan)[i] = static_cast<int>(v);
        break;
    case TableSetting::CellText:
        if (cell) t.text[i] = value;
        break;
    case TableSetting::Align:
        if (!isNumber || v < ReportAlign::Left || v > ReportAlign::Right) break;
        if (row == 0 && col == 0)
            t.tableAlign = static_cast<int>(v);
        else if (cell)
            t.align[i] = static_cast<int>(v);
        break;
    case TableSetting::HeadingRows:
        if (isNumber && v >= 0 && v <= 100000) t.headingRows = static_cast<int>(v);
        break;
    case TableSetting::FitText:
        if (!isNumber) break;
        if (row == 0 && col == 0)
            t.fitAll = v == 2 || v == 3 ? static_cast<char>(v) : v != 0;
        else if (cell)
            t.fit[i] = v == 2 || v == 3 ? static_cast<char>(v) : v != 0;
        break;
    default:
        break;
    }
}

// A cell's text breaks at its blanks (or anywhere) to stay within the cell; a cell of fixed size
// breaks it as the tables' cells do and fits it to its height.
FittedCellText ReportDocument::paintCell(int page, const QRectF& box, const QString& text, int a,
                                         int fit) {
    ReportPage& p = pages_[static_cast<std::size_t>(page)];
    const FittedCellText fitted =
        fit == 3   ? fitFileNameText(text, box.width(), box.height(), fontSize_)
        : fit == 2 ? fitLabelText(text, box.width(), box.height(), fontSize_)
        : fit      ? fitCellText(text, box.width(), box.height(), fontSize_)
                   : FittedCellText{text, fontSize_, false};
    if (!keepItems_) {
        // What would have been placed: the frame, or a line with anything to see.
        if (border_ == 7 || hasInk(fitted.text)) p.blank = false;
        return fitted;
    }
    // A page handed on as it is composed lets its items go at once: room for a table page's
    // cells from the start saves growing it ten times over, page after page.
    if (pageWriter_ && p.items.capacity() == 0) p.items.reserve(1024);
    if (border_ == 7) {
        ReportItem frame;
        frame.kind = ReportItem::Kind::Frame;
        frame.box = box;
        p.items.push_back(std::move(frame));
        p.blank = false;
    }
    const QStringList lines = cellLines(text, fitted, box.width(), fit);
    const double lh = lineHeight(fitted.points);
    double y = box.center().y() - lh * lines.size() / 2;
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            ReportItem item = textItem(
                line, QRectF(box.left() + CellPadding / 2, y, box.width() - CellPadding, lh), a,
                fitted.points);
            item.middle = true;
            p.items.push_back(std::move(item));
            p.blank = false;
        }
        y += lh;
    }
    return fitted;
}

void ReportDocument::endTable() {
    record(QStringLiteral("endTable"));
    const std::optional<KeptEnd> kept = std::exchange(keptEnd_, std::nullopt);
    if (!table_) return;
    Table t = std::move(*table_);
    table_.reset();
    if (t.rows <= 0 || t.cols <= 0) return;
    // The table's own size, where its values need a smaller one; the flow keeps the caller's.
    struct SizeBack {
        double& size;
        double kept;
        ~SizeBack() { size = kept; }
    } sizeBack{fontSize_, fontSize_};
    holdValues(t);
    auto rowH = [&](int r) { return t.rowHeight[r] > 0 ? t.rowHeight[r] : t.allRowHeight; };
    auto colW = [&](int c) { return t.colWidth[c] > 0 ? t.colWidth[c] : t.allColWidth; };
    auto at = [&](int r, int c) { return static_cast<std::size_t>(r * t.cols + c); };
    std::vector<double> colX(static_cast<std::size_t>(t.cols) + 1, 0);
    for (int c = 0; c < t.cols; ++c) colX[c + 1] = colX[c] + colW(c);
    const double area = PageWidth - left_ - right_;
    double x0 = left_;
    if (align_ == ReportAlign::Centre)
        x0 += (area - colX.back()) / 2;
    else if (align_ == ReportAlign::Right)
        x0 += area - colX.back();

    // Rows first: each row's page and top, the flow breaking before a row that does not fit. A
    // page the table runs onto begins with the heading rows again, as a word processor repeats
    // them, unless they leave no room for the row.
    const int heading = std::clamp(t.headingRows, 0, t.rows);
    double headingHeight = 0;
    for (int r = 0; r < heading; ++r) headingHeight += rowH(r);
    struct HeadingCopy {
        int page;
        double top;
    };
    std::vector<HeadingCopy> headingCopies;
    std::vector<int> rowPage(static_cast<std::size_t>(t.rows));
    std::vector<double> rowTop(static_cast<std::size_t>(t.rows));
    const auto layRows = [&](int from) {
        for (int r = from; r < t.rows; ++r) {
            ensureRoom(rowH(r));
            if (heading > 0 && r >= heading && current_ != rowPage[r - 1] &&
                headingHeight + rowH(r) <= flowBottom() - top_) {
                headingCopies.push_back({current_, y_});
                y_ += headingHeight;
            }
            rowPage[r] = current_;
            rowTop[r] = y_;
            y_ += rowH(r);
        }
    };
    layRows(0);
    // The kept end: the last rows move on together when the last one ends too low, unless they
    // already begin their page.
    int keptEndRow = -1;
    if (kept) {
        const int last = t.rows - 1;
        const int from = std::max(1, t.rows - std::max(1, kept->rows));
        if (from <= last && rowTop[last] + rowH(last) > kept->bottom &&
            rowPage[from] == rowPage[from - 1]) {
            current_ = rowPage[from];
            ++current_;
            if (current_ >= pageCount()) pages_.emplace_back();
            y_ = top_;
            // Heading copies of the pages the rows leave are laid again with them.
            std::erase_if(headingCopies, [&](const HeadingCopy& c) { return c.page >= current_; });
            layRows(from);
            keptEndRow = from;
        }
    }

    // Then the cells: spans clipped at the table's end and, downward, at the row's page. The
    // part of a merged cell on the next page is a cell of its own that shows the text again (a
    // level's load stands on every page its rows run onto).
    SinkTable out;
    // The heading as composed, for its copies: a break inside it cuts its spans below.
    const auto headingEnd = static_cast<std::ptrdiff_t>(at(heading, 0));
    const std::vector<int> headingSpans(t.rowSpan.begin(), t.rowSpan.begin() + headingEnd);
    const std::vector<QString> headingTexts(t.text.begin(), t.text.begin() + headingEnd);
    if (sink_) {
        out.keptEndRow = keptEndRow;
        out.cellPage.assign(t.text.size(), 0);
        out.cellBox.assign(t.text.size(), QRectF());
    }
    std::vector<char> covered(t.text.size(), 0);
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.cols; ++c) {
            const std::size_t i = at(r, c);
            if (covered[i]) continue;
            const int cs = std::min(t.colSpan[i], t.cols - c);
            int rs = std::min(t.rowSpan[i], t.rows - r);
            for (int k = 1; k < rs; ++k)
                if (rowPage[r + k] != rowPage[r]) {
                    const std::size_t rest = at(r + k, c);
                    t.rowSpan[rest] = rs - k;
                    t.colSpan[rest] = cs;
                    t.text[rest] = t.text[i];
                    t.align[rest] = t.align[i];
                    t.fit[rest] = t.fit[i];
                    rs = t.rowSpan[i] = k;
                    break;
                }
            double h = 0;
            for (int k = 0; k < rs; ++k) h += rowH(r + k);
            for (int k = 0; k < rs; ++k)
                for (int m = 0; m < cs; ++m) covered[at(r + k, c + m)] = 1;
            const QRectF box(x0 + colX[c], rowTop[r], colX[c + cs] - colX[c], h);
            const FittedCellText fitted =
                paintCell(rowPage[r], box, t.text[i], t.align[i] ? t.align[i] : t.tableAlign,
                          std::max<int>(t.fitAll, t.fit[i]));
            if (sink_) {
                out.cellPage[i] = rowPage[r];
                out.cellBox[i] = box;
                // The writers take the text as it was fitted to its cell, or on the lines it
                // was wrapped to.
                if (fitted.changed) {
                    if (out.fontSize.empty()) out.fontSize.assign(t.text.size(), 0);
                    out.fontSize[i] = fitted.points;
                    t.text[i] = fitted.text;
                } else if (oneCellLine(t.text[i], fitted.points, box.width())) {
                    // Its one line as it stands.
                } else if (const QStringList lines =
                               cellLines(t.text[i], fitted, box.width(),
                                         std::max<int>(t.fitAll, t.fit[i]) != 0);
                           lines.size() > 1) {
                    t.text[i] = brokenText(lines);
                }
            }
        }
    }
    // The heading again at the top of each page the table ran onto, its spans kept within it.
    for (const HeadingCopy& copy : headingCopies) {
        std::fill(covered.begin(), covered.begin() + headingEnd, 0);
        double top = copy.top;
        for (int r = 0; r < heading; ++r) {
            for (int c = 0; c < t.cols; ++c) {
                const std::size_t i = at(r, c);
                if (covered[i]) continue;
                const int cs = std::min(t.colSpan[i], t.cols - c);
                const int rs = std::min(headingSpans[i], heading - r);
                double h = 0;
                for (int k = 0; k < rs; ++k) h += rowH(r + k);
                for (int k = 0; k < rs; ++k)
                    for (int m = 0; m < cs; ++m) covered[at(r + k, c + m)] = 1;
                paintCell(copy.page, QRectF(x0 + colX[c], top, colX[c + cs] - colX[c], h),
                          headingTexts[i], t.align[i] ? t.align[i] : t.tableAlign,
                          std::max<int>(t.fitAll, t.fit[i]));
            }
            top += rowH(r);
        }
    }
    if (!sink_) return;
    out.rows = t.rows;
    out.cols = t.cols;
    out.headingRows = heading;
    for (int r = 0; r < t.rows; ++r) out.rowHeights.push_back(rowH(r));
    for (int c = 0; c < t.cols; ++c) out.colWidths.push_back(colW(c));
    out.text = std::move(t.text);
    out.colSpan = std::move(t.colSpan);
    out.rowSpan = std::move(t.rowSpan);
    out.align = std::move(t.align);
    out.ruled = border_ == 7;
    out.position = align_;
    out.style = sinkStyle(t.tableAlign);
    sink_->table(std::move(out));
}

void ReportDocument::keepTableEndAbove(double bottom, int rows) {
    record(QStringLiteral("keepTableEndAbove %1 %2").arg(num(bottom), num(rows)));
    keptEnd_ = KeptEnd{bottom, rows};
}

double ReportDocument::paragraphHeight(const QString& text, double points) const {
    const double size = points > 0 ? points : fontSize_;
    int lines = 0;
    for (const QString& source : textLines(text))
        lines += static_cast<int>(wrapped(source, size, PageWidth - left_ - right_).size());
    return lines * lineHeight(size);
}

void ReportDocument::setPosition(Position p) {
    record(QStringLiteral("setPosition %1 %2").arg(num(p.page + 1), num(p.y)));
    if (p.page < -1 || p.page >= pageCount()) return;
    if (p.page >= 0 && p.page < finished_) placedLate_ = true;
    current_ = p.page;
    y_ = p.y;
}

} // namespace vrt
