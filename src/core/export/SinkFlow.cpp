// Collecting the composed flow into blocks: where pictures, text boxes and sections go.
#include "core/export/SinkFlow.h"

#include "core/export/WordCellMargins.h"
#include "core/platform/ReportDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vrt {

DocumentPageSetup documentPageSetupOf(const ReportDocument& doc) {
    DocumentPageSetup setup;
    setup.left = doc.marginLeft();
    setup.top = doc.marginTop();
    setup.right = doc.marginRight();
    setup.bottom = doc.marginBottom();
    setup.header = doc.header();
    setup.footer = doc.footer();
    setup.headerFooterSize = doc.headerFooterSize();
    setup.headerFooterCode = doc.headerFooterCode();
    return setup;
}

int DocumentPageNumber::align() const {
    switch (position) {
    case 0:
    case 3:
        return ReportAlign::Right;
    case 1:
    case 4:
        return ReportAlign::Left;
    case 2:
    case 5:
        return ReportAlign::Centre;
    default:
        return ReportAlign::Left; // the sheet's corner, as printed
    }
}

QString DocumentPageSetup::runningText(const QString& text, bool numbered) const {
    if (!pageNumber || numbered) return text;
    return QString(text).remove(QStringLiteral("%d"));
}

std::vector<FlowStop> tabStops(const FlowBlock& block, double left) {
    std::vector<FlowStop> stops;
    for (const FlowRun& run : block.runs)
        if (tabbed(run, left)) stops.push_back({double(tabStopAt(run, left)), run.stop.align});
    std::stable_sort(stops.begin(), stops.end(),
                     [](const FlowStop& a, const FlowStop& b) { return a.at < b.at; });
    return stops;
}

std::vector<int> cellOwners(const SinkTable& t) {
    std::vector<int> owner(t.text.size(), -1);
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            const std::size_t i = t.index(r, c);
            if (owner[i] >= 0) continue;
            const int cs = std::clamp(t.colSpan[i], 1, t.cols - c);
            const int rs = std::clamp(t.rowSpan[i], 1, t.rows - r);
            for (int k = 0; k < rs; ++k)
                for (int m = 0; m < cs; ++m) {
                    int& o = owner[t.index(r + k, c + m)];
                    if (o < 0) o = static_cast<int>(i);
                }
        }
    return owner;
}

WrittenRows writtenRows(const SinkTable& t, const std::vector<int>& owner) {
    WrittenRows out;
    out.order.reserve(static_cast<std::size_t>(t.rows + t.headingRows));
    const bool kept = t.keptEndRow > t.headingRows && t.keptEndRow < t.rows;
    const bool paged = t.cellPage.size() == t.text.size() && owner.size() == t.text.size();
    // A row's page is that of a cell it begins; a row every cell of which goes on from above
    // stands on the page of the row before (the composition ends spans at a page's end).
    int previousPage = -1;
    for (int r = 0; r < t.rows; ++r) {
        int page = previousPage;
        if (paged)
            for (int c = 0; c < t.cols; ++c) {
                const std::size_t i = t.index(r, c);
                if (owner[i] == static_cast<int>(i)) {
                    page = t.cellPage[i];
                    break;
                }
            }
        const bool newPage = r > t.headingRows && paged && page != previousPage;
        if ((kept && r == t.keptEndRow) || newPage) {
            out.breaks.push_back(static_cast<int>(out.order.size()));
            for (int h = 0; h < t.headingRows; ++h) out.order.push_back(h);
        }
        out.order.push_back(r);
        previousPage = page;
    }
    return out;
}

std::size_t SinkFlow::settledBlocks() const {
    if (blocks_.empty()) return 0;
    std::size_t settled = blocks_.size() - 1;
    // The open table is the last table placed.
    if (openTable_)
        for (std::size_t i = blocks_.size(); i-- > 0;)
            if (blocks_[i].kind == FlowBlock::Kind::Table) {
                if (blocks_[i].table == *openTable_) settled = std::min(settled, i);
                break;
            }
    return settled;
}

void SinkFlow::releaseBlock(std::size_t index) {
    FlowBlock& block = blocks_[index];
    std::vector<FlowRun>().swap(block.runs);
    std::vector<QLineF>().swap(block.lines);
    if (block.kind == FlowBlock::Kind::Table) {
        FlowTable& table = tables_[static_cast<std::size_t>(block.table)];
        table.table = SinkTable{};
        std::vector<std::vector<int>>().swap(table.cellPictures);
    }
}

void SinkFlow::releasePicture(std::size_t picture) {
    pictures_[picture].bytes = QByteArray();
}

namespace {

// The stop of a text aligned in its box: its start, middle or end, as the box aligns it.
FlowStop boxStop(const QRectF& box, int align) {
    if (align == ReportAlign::Centre) return {box.center().x(), align};
    if (align == ReportAlign::Right) return {box.right(), align};
    return {box.left(), ReportAlign::Left};
}

} // namespace

void SinkFlow::paragraph(const QString& text, const SinkTextStyle& style, double width) {
    closeTable();
    FlowBlock block;
    block.runs.push_back({text, style, -1, {}});
    if (width > 0)
        if (const double points = wordLinePoints(text, width - WordCellSlack, style.size);
            points < style.size) {
            block.linePoints = style.size;
            block.runs.front().style.size = points;
        }
    blocks_.push_back(std::move(block));
}

void SinkFlow::textBox(const QString& text, int page, const QRectF& box, const SinkTextStyle& style,
                       double flowTop) {
    // An empty box only moves the painted page's flow (to its foot, or to a signature's place
    // left empty); in a flowing document it would be an empty line, and at a page's foot one
    // that spills onto a page of its own.
    if (text.isEmpty()) return;
    // Boxes side by side on one row (the tester's and the checker's labels) share a line, each
    // at its tab stop, as they share it on the printed page.
    const bool sameRow = lastBox_ && lastBox_->page == page && lastBox_->top == box.top() &&
                         lastBox_->inTable == openTable_.has_value() &&
                         lastBox_->block + 1 == blocks_.size() && box.left() > lastBox_->left;
    const FlowRun run{text, style, -1, boxStop(box, style.align)};
    if (sameRow) {
        blocks_.back().runs.push_back(run);
    } else {
        FlowBlock block;
        block.runs.push_back(run);
        // Under a line of text (the summary's maxima line) the labels stood directly in a flowing
        // document, where the printed page keeps room above their row: the room it leaves, up
        // to a line of the labels' size, which is what it keeps at least. Under a table the
        // labels follow it directly.
        const bool underText =
            !blocks_.empty() && !openTable_ && blocks_.back().kind == FlowBlock::Kind::Paragraph &&
            !(lastBox_ && lastBox_->block + 1 == blocks_.size()) &&
            std::any_of(blocks_.back().runs.begin(), blocks_.back().runs.end(),
                        [](const FlowRun& r) { return !r.text.trimmed().isEmpty(); });
        if (underText)
            block.spaceBefore =
                std::clamp(box.top() - flowTop, 0.0, ReportDocument::lineHeight(style.size));
        blocks_.push_back(std::move(block));
    }
    lastBox_ = BoxRow{
        page, box.top(), box.bottom(), box.left(), openTable_.has_value(), blocks_.size() - 1};
}

void SinkFlow::table(SinkTable table) {
    closeTable();
    if (table.rows <= 0 || table.cols <= 0) return;
    FlowTable flowTable;
    flowTable.table = std::move(table);
    const SinkTable& t = flowTable.table;
    for (std::size_t i = 0; i < t.cellBox.size() && i < t.cellPage.size(); ++i) {
        if (t.cellPage[i] > flowTable.endPage) flowTable.endBottom = 0;
        if (t.cellPage[i] >= flowTable.endPage) {
            flowTable.endPage = t.cellPage[i];
            flowTable.endBottom = std::max(flowTable.endBottom, t.cellBox[i].bottom());
        }
    }
    tables_.push_back(std::move(flowTable));
    const int index = static_cast<int>(tables_.size()) - 1;
    FlowBlock block;
    block.kind = FlowBlock::Kind::Table;
    block.table = index;
    blocks_.push_back(std::move(block));
    openTable_ = index;
}

bool SinkFlow::placeInCell(int page, const QRectF& box, int picture) {
    if (!openTable_) return false;
    FlowTable& open = tables_[static_cast<std::size_t>(*openTable_)];
    const SinkTable& t = open.table;
    // The cell under the picture's top-left corner, else the one under its centre.
    for (const QPointF& at : {box.topLeft() + QPointF(1, 1), box.center()})
        for (std::size_t i = 0; i < t.cellBox.size(); ++i)
            if (t.cellPage[i] == page && !t.cellBox[i].isEmpty() && t.cellBox[i].contains(at)) {
                if (open.cellPictures.empty()) open.cellPictures.resize(t.text.size());
                open.cellPictures[i].push_back(picture);
                return true;
            }
    return false;
}

bool SinkFlow::placeOnRow(int page, const QRectF& box, int picture) {
    // On the printed page the picture stands beside its label, its top within the label's row:
    // a paragraph of its own put it under the label, and the checker's often onto a page alone.
    if (!lastBox_ || lastBox_->page != page || lastBox_->block + 1 != blocks_.size() ||
        lastBox_->inTable != openTable_.has_value() || box.left() <= lastBox_->left ||
        box.top() < lastBox_->top || box.top() >= lastBox_->bottom)
        return false;
    FlowBlock& row = blocks_.back();
    if (row.kind != FlowBlock::Kind::Paragraph || row.runs.empty()) return false;
    // Beside the characters of the text before it (within half a default tab of where they end
    // as composed) it follows them; further off it has a stop at its place.
    const FlowRun& before = row.runs.back();
    bool follows = false;
    if (before.picture < 0) {
        const double width = reportTextWidth(before.text, before.style.size);
        const double end = before.stop.align == ReportAlign::Centre  ? before.stop.at + width / 2
                           : before.stop.align == ReportAlign::Right ? before.stop.at
                                                                     : before.stop.at + width;
        follows = box.left() - end < 360;
    }
    row.runs.push_back(
        {QString(), before.style, picture, {box.left(), ReportAlign::Left}, follows});
    lastBox_->left = box.left();
    return true;
}

void SinkFlow::place(int page, const QRectF& box, FlowPicture picture) {
    picture.kind = picture.kind.toLower();
    picture.width = box.width();
    picture.height = box.height();
    pictures_.push_back(std::move(picture));
    const int index = static_cast<int>(pictures_.size()) - 1;
    if (placeInCell(page, box, index) || placeOnRow(page, box, index)) return;
    FlowBlock block;
    block.kind = FlowBlock::Kind::Picture;
    block.picture = index;
    blocks_.push_back(std::move(block));
}

void SinkFlow::chart(const DisplayList& chart, int page, const QRectF& box) {
    EncodedPicture encoded = encoder_ ? encoder_(chart) : EncodedPicture{};
    if (encoded.bytes.isEmpty()) {
        failures_ << QStringLiteral("插图失败：第 %1 页的曲线图").arg(page + 1);
        return;
    }
    place(page, box, {std::move(encoded.bytes), encoded.kind, 0, 0, QString()});
    if (onChartPlaced) onChartPlaced();
}

void SinkFlow::picture(const QString& path, int page, const QRectF& box) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failures_ << QStringLiteral("找不到图片：") + QDir::toNativeSeparators(path);
        return;
    }
    place(page, box, {file.readAll(), QFileInfo(path).suffix(), 0, 0, path});
}

void SinkFlow::line(int page, const QLineF& twips) {
    // The lines of a frame drawn one after the other share one anchoring block; like text boxes
    // they leave a table open for the charts drawn over its cells.
    if (!blocks_.empty() && blocks_.back().kind == FlowBlock::Kind::Lines &&
        lastLinePage_ == page) {
        blocks_.back().lines.push_back(twips);
        return;
    }
    FlowBlock block;
    block.kind = FlowBlock::Kind::Lines;
    block.lines.push_back(twips);
    block.sectionTop = section_.top;
    // Where the paragraph of the lines begins: under the table of this page and the paragraphs
    // after it, each of its exact lines (the writers' line heights).
    double below = 0;
    for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b) {
        if (b->kind == FlowBlock::Kind::Paragraph && !b->runs.empty()) {
            int lines = 1;
            for (const FlowRun& run : b->runs) lines += static_cast<int>(run.text.count(u'\n'));
            double pitch = ReportDocument::lineHeight(b->pitchPoints());
            for (const FlowRun& run : b->runs)
                if (run.picture >= 0)
                    pitch =
                        std::max(pitch, pictures_[static_cast<std::size_t>(run.picture)].height);
            below += lines * pitch;
            continue;
        }
        if (b->kind == FlowBlock::Kind::Table) {
            const FlowTable& t = tables_[static_cast<std::size_t>(b->table)];
            if (t.endPage == page) block.flowTop = t.endBottom + below;
        }
        break;
    }
    blocks_.push_back(std::move(block));
    lastLinePage_ = page;
}

void SinkFlow::pageBreak() {
    closeTable();
    // A section's end already starts a new page: a break after it would leave that page empty
    // (a batch document showed one after every file).
    if (!blocks_.empty() && blocks_.back().kind == FlowBlock::Kind::SectionEnd) return;
    // Nor does a break after a break: the page between them would hold nothing (the page a
    // signature block opens under a table that filled its page, with the signatures off).
    if (!blocks_.empty() && blocks_.back().kind == FlowBlock::Kind::PageBreak) return;
    FlowBlock block;
    // A page of its own margins ends at the next break: the pages after it keep the composed
    // margins, and the page numbers run on.
    if (section_.ownMargins()) {
        block.kind = FlowBlock::Kind::SectionEnd;
        block.ending = section_;
        section_ = FlowMargins{};
        section_.numbered = block.ending.numbered;
        block.next = section_;
        blocks_.push_back(std::move(block));
        sectionStart_ = blocks_.size();
        return;
    }
    block.kind = FlowBlock::Kind::PageBreak;
    blocks_.push_back(std::move(block));
}

void SinkFlow::beginSection(FlowMargins wanted) {
    // Any break ends a section of its own margins: the same margins again are the same page.
    if (section_ == wanted) return;
    const bool sectionEmpty = blocks_.size() == sectionStart_;
    const bool afterBreak = !sectionEmpty && blocks_.back().kind == FlowBlock::Kind::PageBreak;
    // Only a page's start can take margins of its own: a page already begun keeps the margins
    // it was begun with, and no break is made where the composition asked for none.
    if (!sectionEmpty && !afterBreak) return;
    if (afterBreak) {
        // The section starts on a page of its own: the break that began the page becomes the
        // section's end.
        blocks_.back().kind = FlowBlock::Kind::SectionEnd;
        blocks_.back().ending = section_;
        blocks_.back().next = wanted;
        sectionStart_ = blocks_.size();
    } else if (!blocks_.empty()) {
        // Right after a section's end: the section that starts there takes these margins.
        blocks_.back().next = wanted;
    }
    section_ = wanted;
}

void SinkFlow::pageMargins(double top, double bottom) {
    closeTable();
    FlowMargins wanted = section_;
    wanted.top = top;
    wanted.bottom = bottom;
    // A section begun at a break counts its pages on from the section before it.
    if (blocks_.size() != sectionStart_) wanted.firstNumber.reset();
    beginSection(wanted);
}

void SinkFlow::pageNumbers(bool numbered, std::optional<int> firstNumber) {
    closeTable();
    FlowMargins wanted = section_;
    wanted.numbered = numbered;
    wanted.firstNumber = numbered ? firstNumber : std::nullopt;
    if (wanted.numbered == section_.numbered && !wanted.firstNumber) return;
    beginSection(wanted);
}

} // namespace vrt
