// Word document parts (WordprocessingML) built from the composed flow, and the zip around them.
#include "core/export/DocxWriter.h"

#include "core/base/SafeWrite.h"
#include "core/base/XmlText.h"
#include "core/export/DeflatedPart.h"
#include "core/export/DocxXmlText.h"
#include "core/export/OfficePackage.h"
#include "core/export/WellFormedXml.h"
#include "core/export/WordCellMargins.h"
#include "core/export/WordRunningTexts.h"
#include "core/export/XmlRoom.h"
#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <zip.h>

namespace vrt {

namespace {

constexpr double EmuPerTwip = 635;
// What a table cell's XML takes, a little more than most cells need.
constexpr qsizetype CellXmlBytes = 100;
// The body's XML is handed to its deflating work file in pieces of about this size.
constexpr qsizetype BodyPiece = 1 << 19;

using docxtext::appendEscaped;
using docxtext::appendNumber;
using docxtext::appendTextRuns;
using docxtext::esc;
using docxtext::jc;
using docxtext::paragraphXml;
using docxtext::runProps;
using docxtext::textRuns;

// Left, centre or right: the alignments a paragraph takes (jc writes any other code as left).
int paragraphAlign(int align) {
    return align == ReportAlign::Centre || align == ReportAlign::Right ? align : ReportAlign::Left;
}

// The opening of a cell's paragraph: its alignment only where it is not its table's.
const char* cellParagraphStart(int align, int tableAlign) {
    align = paragraphAlign(align);
    if (align == tableAlign) return "<w:p>";
    if (align == ReportAlign::Centre) return "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>";
    if (align == ReportAlign::Right) return "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>";
    return "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr>";
}

// The opening of a paragraph of a text fitted to its cell: its lines as they are (the cell's
// width holds them) at the pitch its cell's height was fitted with, so that the row keeps its
// height.
QByteArray fittedParagraphStart(int align, double points, int tableAlign) {
    QByteArray x = "<w:p><w:pPr><w:spacing w:line=\"";
    appendNumber(x, static_cast<int>(cellLinePitch(points)));
    x += "\" w:lineRule=\"exact\"/>";
    if (paragraphAlign(align) != tableAlign) x += "<w:jc w:val=\"" + jc(align).toUtf8() + "\"/>";
    return x + "</w:pPr>";
}

// Marks every paragraph written from `from` on to be kept with the next one (the property
// leads a paragraph's properties).
void keepParagraphsWithNext(QByteArray& x, qsizetype from) {
    QByteArray tail = x.mid(from);
    tail.replace("<w:p/>", "\x02");
    tail.replace("<w:p><w:pPr>", "\x01");
    tail.replace("<w:p>", "<w:p><w:pPr><w:keepNext/></w:pPr>");
    tail.replace("\x01", "<w:p><w:pPr><w:keepNext/>");
    tail.replace("\x02", "<w:p><w:pPr><w:keepNext/></w:pPr></w:p>");
    x.truncate(from);
    x += tail;
}

QString lookFont(const SinkTextStyle& style) {
    return style.fontName.isEmpty() ? QStringLiteral("宋体") : style.fontName;
}

int halfPointsOf(double points) {
    return std::max(2, qRound(points * 2));
}

QByteArray fontsXml(const QString& font) {
    return QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:eastAsia=\"%1\" w:cs=\"%1\"/>")
        .arg(esc(font))
        .toUtf8();
}

QByteArray sizeXml(int halfPoints) {
    QByteArray x = "<w:sz w:val=\"";
    appendNumber(x, halfPoints);
    x += "\"/><w:szCs w:val=\"";
    appendNumber(x, halfPoints);
    return x + "\"/>";
}

// The run properties of `style` where they differ from those its table's style gives.
QByteArray runPropsOver(const SinkTextStyle& style, const DocxWriter::TableLook& look) {
    QByteArray props;
    if (const QString font = lookFont(style); font != look.font) props += fontsXml(font);
    if (style.bold != look.bold) props += style.bold ? "<w:b/>" : "<w:b w:val=\"0\"/>";
    if (const int half = halfPointsOf(style.size); half != look.halfPoints) props += sizeXml(half);
    return props.isEmpty() ? props : "<w:rPr>" + props + "</w:rPr>";
}

QString contentTypeOf(const QString& name) {
    const QString kind = QFileInfo(name).suffix().toLower();
    if (kind == QLatin1String("emf")) return QStringLiteral("image/x-emf");
    if (kind == QLatin1String("wmf")) return QStringLiteral("image/x-wmf");
    if (kind == QLatin1String("png")) return QStringLiteral("image/png");
    if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (kind == QLatin1String("bmp")) return QStringLiteral("image/bmp");
    return QStringLiteral("application/octet-stream");
}

const char* const XmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const Namespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"";

// The styles part up to its table styles.
QString stylesStart() {
    return QString::fromLatin1(XmlHead) +
           QStringLiteral(
               "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
               "main\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"宋体\" "
               "w:hAnsi=\"宋体\" w:eastAsia=\"宋体\" w:cs=\"宋体\"/><w:sz w:val=\"21\"/>"
               "<w:szCs w:val=\"21\"/><w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/></w:rPr>"
               "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/>"
               "</w:pPr></w:pPrDefault></w:docDefaults><w:style w:type=\"paragraph\" "
               "w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>");
}

// Writes a work file; 0 when it is whole, else the system's error number (a full disk).
int writeWorkFile(const QString& path, const QByteArray& bytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && !error;) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error = errno ? errno : EIO;
        else
            done += n;
    }
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

// A page break: a paragraph a point high that begins the next page. A paragraph holding a break
// took a line of its own on the page before: after a table that filled its page that line went
// onto the next page, and the break after it left that page empty.
const char* const PageBreakXml = "<w:p><w:pPr><w:pageBreakBefore/><w:spacing w:before=\"0\" "
                                 "w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/></w:pPr></w:p>";

const char* const BodyStart = "<w:body>";
const char* const BodyEnd = "</w:body></w:document>";

// The mark at the body's end whose page number a label's "%l" states.
constexpr char LastPageBookmark[] = "ReportLastPage";

// The body's last mark, where the page number's label states the last page's number: a mark
// between the body's blocks, so that no paragraph of its own can take a page.
QByteArray lastPageMark(const DocumentPageSetup& setup) {
    if (!setup.pageNumber || !setup.pageNumber->label.contains(QStringLiteral("%l"))) return {};
    return QByteArray("<w:bookmarkStart w:id=\"1\" w:name=\"") + LastPageBookmark +
           "\"/><w:bookmarkEnd w:id=\"1\"/>";
}

} // namespace

// The XML is checked as it is written, not read back from the zip: a batch's main part has
// hundreds of megabytes, and unpacking them again took a fifth of the check.
struct DocxBodyPart {
    DeflatedPart file;
    WellFormedXml check;
    // Hands the XML on and empties it (its room stays for the next piece).
    void write(QByteArray& x) {
        if (!check.problem()) check.feed(x.constData(), static_cast<std::size_t>(x.size()));
        file.write(x.constData(), static_cast<std::size_t>(x.size()));
        x.resize(0);
    }
};

DocxWriter::DocxWriter(ChartEncoder encoder) : SinkFlow(std::move(encoder)) {}

DocxWriter::~DocxWriter() = default;

int DocxWriter::addMedia(QByteArray bytes, const QString& kind, double width, double height) {
    Media m;
    m.name = QStringLiteral("image%1.%2").arg(media_.size() + 1).arg(kind.toLower());
    m.bytes = std::move(bytes);
    m.width = width;
    m.height = height;
    media_.push_back(std::move(m));
    return static_cast<int>(media_.size()) - 1;
}

QString DocxWriter::drawingXml(int media) const {
    const Media& m = media_[static_cast<std::size_t>(media)];
    const qint64 cx = qRound64(m.width * EmuPerTwip), cy = qRound64(m.height * EmuPerTwip);
    const int id = media + 1;
    return QStringLiteral(
               "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
               "<wp:extent cx=\"%1\" cy=\"%2\"/><wp:docPr id=\"%3\" name=\"图片 %3\"/>"
               "<a:graphic><a:graphicData "
               "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
               "<pic:nvPicPr><pic:cNvPr id=\"%3\" name=\"%4\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"rIdImg%3\"/><a:stretch><a:fillRect/></a:stretch>"
               "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" "
               "cy=\"%2\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
        .arg(cx)
        .arg(cy)
        .arg(id)
        .arg(m.name);
}

void DocxWriter::addFlowMedia() {
    // Once, before any footer picture: the media names follow the order of placing.
    for (; flowMedia_ < pictures().size(); ++flowMedia_) {
        const FlowPicture& p = pictures()[flowMedia_];
        addMedia(p.bytes, p.kind, p.width, p.height);
    }
}

bool DocxWriter::plainRowXml(QByteArray& x, const FlowTable& p, const std::vector<int>& owner,
                             const WordCellFit& fit, int r, int align) const {
    const SinkTable& t = p.table;
    // Only rows whose cells of their own hold plain ASCII in the table's style and no picture;
    // the bytes are those the general way below writes.
    qsizetype most = 200;
    for (int c = 0; c < t.cols; ++c) {
        const std::size_t o = static_cast<std::size_t>(owner[t.index(r, c)]);
        if (static_cast<int>(o) / t.cols != r || static_cast<int>(o) % t.cols != c) {
            most += 128; // a merged cell's part: its spans and an empty paragraph
            continue;
        }
        if (t.ownFontSize(o) > 0 || fit.isSmaller(o) || !p.picturesIn(o).empty() ||
            !plainAscii(t.text[o]))
            return false;
        // Spans, paragraph and run around the text, which escaping makes 6 times longer at most
        // ("&quot;").
        most += 200 + 6 * t.text[o].size();
    }
    XmlRoomWriter w(x, most);
    w.put("<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"");
    w.number(qRound(t.rowHeights[static_cast<std::size_t>(r)]));
    w.put("\" w:hRule=\"atLeast\"/>");
    if (r < t.headingRows) w.put("<w:tblHeader/>");
    w.put("</w:trPr>");
    for (int c = 0; c < t.cols;) {
        const std::size_t o = static_cast<std::size_t>(owner[t.index(r, c)]);
        const int oRow = static_cast<int>(o) / t.cols, oCol = static_cast<int>(o) % t.cols;
        const int cs = std::clamp(t.colSpan[o], 1, t.cols - oCol);
        const int rs = std::clamp(t.rowSpan[o], 1, t.rows - oRow);
        w.put("<w:tc>");
        if (cs > 1 || rs > 1) {
            w.put("<w:tcPr>");
            if (cs > 1) {
                w.put("<w:gridSpan w:val=\"");
                w.number(cs);
                w.put("\"/>");
            }
            if (rs > 1) w.put(oRow == r ? "<w:vMerge w:val=\"restart\"/>" : "<w:vMerge/>");
            w.put("</w:tcPr>");
        }
        if (oRow == r && oCol == c) {
            const QString& text = t.text[o];
            w.put(cellParagraphStart(t.align[o] ? t.align[o] : t.style.align, align));
            w.put("<w:r>");
            if (!text.isEmpty()) {
                const bool blanks =
                    text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t'));
                w.put(blanks ? "<w:t xml:space=\"preserve\">" : "<w:t>");
                w.escapedAscii(text);
                w.put("</w:t>");
            }
            w.put("</w:r></w:p>");
        } else {
            w.put("<w:p/>");
        }
        w.put("</w:tc>");
        c += std::max(1, cs);
    }
    w.put("</w:tr>");
    return true;
}

int DocxWriter::tableStyle(const TableLook& look) {
    const auto known = std::find(tableLooks_.begin(), tableLooks_.end(), look);
    if (known != tableLooks_.end()) return static_cast<int>(known - tableLooks_.begin()) + 1;
    tableLooks_.push_back(look);
    return static_cast<int>(tableLooks_.size());
}

QByteArray DocxWriter::stylesXml() const {
    QByteArray x = stylesStart().toUtf8();
    for (std::size_t i = 0; i < tableLooks_.size(); ++i) {
        const TableLook& look = tableLooks_[i];
        const QByteArray id = "VrtTable" + QByteArray::number(static_cast<int>(i) + 1);
        x += "<w:style w:type=\"table\" w:customStyle=\"1\" w:styleId=\"" + id +
             "\"><w:name w:val=\"" + id + "\"/><w:pPr><w:jc w:val=\"" + jc(look.align).toUtf8() +
             "\"/></w:pPr>";
        QByteArray run;
        if (look.font != QStringLiteral("宋体")) run += fontsXml(look.font);
        if (look.bold) run += "<w:b/>";
        if (look.halfPoints != 21) run += sizeXml(look.halfPoints);
        if (!run.isEmpty()) x += "<w:rPr>" + run + "</w:rPr>";
        const QByteArray rule =
            look.ruled ? "single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000" : "nil";
        x += "<w:tblPr><w:tblBorders>";
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
            x += QByteArray("<w:") + side + " w:val=\"" + rule + "\"/>";
        x += "</w:tblBorders><w:tblCellMar><w:left w:w=\"40\" w:type=\"dxa\"/>"
             "<w:right w:w=\"40\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>"
             "<w:tcPr><w:vAlign w:val=\"center\"/></w:tcPr></w:style>";
    }
    return x + "</w:styles>";
}

void DocxWriter::tableXml(QByteArray& x, const FlowTable& p, DocxBodyPart* body, bool spacer,
                          bool keepWithNext) {
    const SinkTable& t = p.table;
    const std::vector<int> owner = cellOwners(t);
    double total = 0;
    for (double w : t.colWidths) total += w;
    // What the cells share is the table's style: its borders, margins, vertical centring, font,
    // and the alignment most of its cells have. A cell of a long table is then little more than
    // its text (it was 217 bytes, most of them the same in every cell).
    TableLook look;
    look.ruled = t.ruled;
    look.font = lookFont(t.style);
    look.halfPoints = halfPointsOf(t.style.size);
    look.bold = t.style.bold;
    int left = 0, centre = 0, right = 0;
    for (std::size_t o = 0; o < owner.size(); ++o) {
        if (owner[o] != static_cast<int>(o)) continue;
        const int align = paragraphAlign(t.align[o] ? t.align[o] : t.style.align);
        ++(align == ReportAlign::Centre ? centre : align == ReportAlign::Right ? right : left);
    }
    look.align = centre >= left && centre >= right ? ReportAlign::Centre
                 : right > left                    ? ReportAlign::Right
                                                   : ReportAlign::Left;
    const int style = tableStyle(look);
    // Written straight onto the body as UTF-8: long tables have tens of thousands of cells, and
    // the body would otherwise be built, copied and converted again. The body's room is made for
    // all tables at once; this only tops it up. Written out as it goes, the body takes the rows
    // in pieces instead.
    if (!body) x.reserve(x.size() + static_cast<qsizetype>(t.text.size()) * CellXmlBytes + 4096);
    QByteArray start = "<w:tbl><w:tblPr><w:tblStyle w:val=\"VrtTable";
    appendNumber(start, style);
    start += "\"/><w:tblW w:w=\"";
    appendNumber(start, qRound(total));
    start += "\" w:type=\"dxa\"/><w:jc w:val=\"" + jc(t.position).toUtf8() +
             "\"/><w:tblLayout w:type=\"fixed\"/>";
    const WordCellFit fit = wordCellFit(t, owner);
    if (const int margin = fit.margin; margin < WordCellMargin) {
        start += "<w:tblCellMar><w:left w:w=\"";
        appendNumber(start, margin);
        start += "\" w:type=\"dxa\"/><w:right w:w=\"";
        appendNumber(start, margin);
        start += "\" w:type=\"dxa\"/></w:tblCellMar>";
    }
    start += "</w:tblPr><w:tblGrid>";
    for (double w : t.colWidths) {
        start += "<w:gridCol w:w=\"";
        appendNumber(start, qRound(w));
        start += "\"/>";
    }
    start += "</w:tblGrid>";
    x += start;
    // The rows the composition kept with what follows the table begin a page of their own: the
    // table ends before them and starts again after a page break, under its heading rows. A word
    // processor would otherwise leave them on the page before and what follows alone on the next.
    const WrittenRows written = writtenRows(t, owner);
    auto nextBreak = written.breaks.begin();
    for (std::size_t i = 0; i < written.order.size(); ++i) {
        const int r = written.order[i];
        if (nextBreak != written.breaks.end() && *nextBreak == static_cast<int>(i)) {
            ++nextBreak;
            x += "</w:tbl>";
            x += PageBreakXml;
            x += start;
        }
        const bool last = keepWithNext && i + 1 == written.order.size();
        const qsizetype rowStart = x.size();
        if (!last && plainRowXml(x, p, owner, fit, r, look.align)) {
            if (body && x.size() >= BodyPiece) body->write(x);
            continue;
        }
        x += "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"";
        appendNumber(x, qRound(t.rowHeights[static_cast<std::size_t>(r)]));
        x += "\" w:hRule=\"atLeast\"/>";
        // The heading rows stand again at the top of every page the table runs onto.
        if (r < t.headingRows) x += "<w:tblHeader/>";
        x += "</w:trPr>";
        for (int c = 0; c < t.cols;) {
            const std::size_t o = static_cast<std::size_t>(owner[t.index(r, c)]);
            const int oRow = static_cast<int>(o) / t.cols, oCol = static_cast<int>(o) % t.cols;
            const int cs = std::clamp(t.colSpan[o], 1, t.cols - oCol);
            const int rs = std::clamp(t.rowSpan[o], 1, t.rows - oRow);
            // The width is the grid's (the layout is fixed); only spans are the cell's own.
            x += "<w:tc>";
            if (cs > 1 || rs > 1) {
                x += "<w:tcPr>";
                if (cs > 1) {
                    x += "<w:gridSpan w:val=\"";
                    appendNumber(x, cs);
                    x += "\"/>";
                }
                if (rs > 1) x += oRow == r ? "<w:vMerge w:val=\"restart\"/>" : "<w:vMerge/>";
                x += "</w:tcPr>";
            }
            if (oRow == r && oCol == c) {
                const int align = t.align[o] ? t.align[o] : t.style.align;
                if (const double points = fit.ownPoints(t, o); points > 0) {
                    SinkTextStyle fitted = t.style;
                    fitted.size = points;
                    // A fitted text keeps the pitch its row was fitted with.
                    const double own = t.ownFontSize(o);
                    x += own > 0 ? fittedParagraphStart(align, own, look.align)
                                 : QByteArray(cellParagraphStart(align, look.align));
                    appendTextRuns(x, t.text[o], "<w:r>" + runPropsOver(fitted, look));
                } else {
                    x += cellParagraphStart(align, look.align);
                    appendTextRuns(x, t.text[o], "<w:r>");
                }
                x += "</w:p>";
                for (int picture : p.picturesIn(o))
                    x += paragraphXml(drawingXml(picture), ReportAlign::Centre, nullptr).toUtf8();
            } else {
                x += "<w:p/>";
            }
            x += "</w:tc>";
            c += std::max(1, cs);
        }
        x += "</w:tr>";
        // The last row's paragraphs keep it with the paragraph after the table.
        if (last) keepParagraphsWithNext(x, rowStart);
        if (body && x.size() >= BodyPiece) {
            body->write(x);
        }
    }
    x += "</w:tbl>";
    // Word needs a paragraph between two tables, or it joins them, and one at the body's end;
    // before a paragraph of the flow it would be a line of its own that a table filling its page
    // sends onto the next.
    if (spacer)
        x += "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" "
             "w:line=\"20\" w:lineRule=\"exact\"/></w:pPr></w:p>";
}

namespace {

// A text with each "%d" as Word's page-number field and, in the page number's label, each "%n"
// as its page-count field and each "%l" as the number of the last page (the engineer's running
// texts keep a "%n" as it stands).
QString pageFieldRuns(const QString& text, const SinkTextStyle& style, bool label = false) {
    QString runs;
    static const QRegularExpression fields(QStringLiteral("%d|%n|%l"));
    static const QRegularExpression pages(QStringLiteral("%d"));
    const QRegularExpression& split = label ? fields : pages;
    qsizetype from = 0;
    const auto field = [&](const QString& instruction) {
        runs += QStringLiteral("<w:r>") + runProps(style) +
                QStringLiteral("<w:fldChar w:fldCharType=\"begin\"/></w:r><w:r>") +
                runProps(style) + QStringLiteral("<w:instrText xml:space=\"preserve\"> ") +
                instruction + QStringLiteral(" </w:instrText></w:r><w:r>") + runProps(style) +
                QStringLiteral("<w:fldChar w:fldCharType=\"end\"/></w:r>");
    };
    for (auto m = split.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch at = m.next();
        if (at.capturedStart() > from)
            runs += textRuns(text.mid(from, at.capturedStart() - from), style);
        field(at.captured() == QStringLiteral("%d") ? QStringLiteral("PAGE")
              : at.captured() == QStringLiteral("%n")
                  ? QStringLiteral("NUMPAGES")
                  : QStringLiteral("PAGEREF ") + QLatin1String(LastPageBookmark));
        from = at.capturedEnd();
    }
    if (from < text.size()) runs += textRuns(text.mid(from), style);
    return runs;
}

} // namespace

QString DocxWriter::headerFooterXml(const DocumentPageSetup& setup, bool footer, bool numbered,
                                    const QString& extra) const {
    const bool printed = footer ? setup.printsFooter() : setup.printsHeader();
    const QString text =
        printed ? setup.runningText(footer ? setup.footer : setup.header, numbered) : QString();
    const SinkTextStyle style{QStringLiteral("宋体"), setup.headerFooterSize, false,
                              ReportAlign::Left};
    const char* root = footer ? "ftr" : "hdr";
    QString x = QString::fromLatin1(XmlHead) + QStringLiteral("<w:%1").arg(QLatin1String(root)) +
                QLatin1String(Namespaces) + QLatin1Char('>');
    // The report's number on a line of its own, under the footer's text or over the header's,
    // as the printed page has it. Every line is a line of its size high (wordRunningHeight), so
    // that the page's body is what the composition laid the chart pages out in.
    QString label;
    const std::optional<DocumentPageNumber>& number = setup.pageNumber;
    if (numbered && number && !number->label.isEmpty() && number->atTop() != footer) {
        const SinkTextStyle labelStyle{QStringLiteral("宋体"), 12, false, number->align()};
        label = paragraphXml(pageFieldRuns(number->label, labelStyle, true), number->align(),
                             &labelStyle);
    }
    if (!footer) x += label;
    const WordRunningText lines = wordRunningText(setup, text);
    if (lines.tabbed) {
        // Left, centre and right parts at the two tab stops, which stand at the middle and the
        // end of the text width as the page's margins leave it; the page number is Word's field.
        QString runs;
        const QStringList parts = ReportDocument::headerParts(text, QStringLiteral("%d"));
        for (int i = 0; i < 3; ++i) {
            if (i > 0) runs += QStringLiteral("<w:r><w:tab/></w:r>");
            runs += pageFieldRuns(parts[i], style);
        }
        const double width = ReportDocument::PageWidth - setup.left - setup.right;
        x += QStringLiteral("<w:p><w:pPr><w:tabs><w:tab w:val=\"center\" w:pos=\"%1\"/>"
                            "<w:tab w:val=\"right\" w:pos=\"%2\"/></w:tabs>"
                            "<w:spacing w:line=\"%3\" w:lineRule=\"exact\"/></w:pPr>%4</w:p>")
                 .arg(qRound(width / 2))
                 .arg(qRound(width))
                 .arg(qRound(ReportDocument::lineHeight(style.size)))
                 .arg(runs);
    } else {
        // The parts that do not fit beside each other on their lines, as the printed page
        // breaks them (a word processor broke them at other places, into more lines).
        for (std::size_t i = 0; i < lines.lines.size(); ++i)
            x += paragraphXml(pageFieldRuns(lines.lines[i], style), lines.aligns[i], &style);
    }
    if (footer) x += label;
    x += extra;
    if (text.isEmpty() && extra.isEmpty() && label.isEmpty())
        x += QStringLiteral("<w:p><w:pPr><w:spacing w:line=\"20\" w:lineRule=\"exact\"/>"
                            "</w:pPr></w:p>");
    return x + QStringLiteral("</w:%1>").arg(QLatin1String(root));
}

QString DocxWriter::sectionXml(const DocumentPageSetup& setup, const FlowMargins& margins) const {
    QString x = QStringLiteral("<w:sectPr>");
    if (setup.pageNumber) {
        // Every section names its header and footer: one that names none takes the previous
        // section's, numbered or not.
        const QString which = margins.numbered ? QStringLiteral("2") : QString();
        x += QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"rIdHeader%1\"/>"
                            "<w:footerReference w:type=\"default\" r:id=\"rIdFooter%1\"/>")
                 .arg(which);
    } else {
        const bool header = setup.printsHeader();
        const bool footer = setup.printsFooter() || setup.signatures.has_value();
        if (header)
            x += QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>");
        if (footer)
            x += QStringLiteral("<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>");
    }
    x += QStringLiteral("<w:pgSz w:w=\"%1\" w:h=\"%2\"/><w:pgMar w:top=\"%3\" w:right=\"%4\" "
                        "w:bottom=\"%5\" w:left=\"%6\" w:header=\"567\" w:footer=\"567\" "
                        "w:gutter=\"0\"/>")
             .arg(qRound(ReportDocument::PageWidth))
             .arg(qRound(ReportDocument::PageHeight))
             .arg(qRound(margins.top.value_or(setup.top)))
             .arg(qRound(setup.right))
             .arg(qRound(margins.bottom.value_or(setup.bottom)))
             .arg(qRound(setup.left));
    if (setup.pageNumber && margins.firstNumber)
        x += QStringLiteral("<w:pgNumType w:start=\"%1\"/>").arg(*margins.firstNumber);
    return x + QStringLiteral("</w:sectPr>");
}

void DocxWriter::blockXml(QByteArray& x, const FlowBlock& block, const FlowBlock* next,
                          const DocumentPageSetup& setup, DocxBodyPart* body) {
    switch (block.kind) {
    case FlowBlock::Kind::Paragraph: {
        if (block.placedRuns()) {
            x += docxtext::placedParagraphXml(block, setup.left, [this](int picture) {
                     return drawingXml(picture);
                 }).toUtf8();
            break;
        }
        QString runs;
        for (const FlowRun& run : block.runs) runs += textRuns(run.text, run.style);
        const SinkTextStyle& first = block.runs.front().style;
        SinkTextStyle pitch = first;
        pitch.size = block.pitchPoints();
        x += paragraphXml(runs, first.align, &pitch, block.spaceBefore).toUtf8();
        break;
    }
    case FlowBlock::Kind::Picture:
        x += paragraphXml(drawingXml(block.picture), ReportAlign::Centre, nullptr).toUtf8();
        break;
    case FlowBlock::Kind::Table:
        tableXml(x, tables()[static_cast<std::size_t>(block.table)], body,
                 !next || next->kind == FlowBlock::Kind::Table, tableKeepsWithNext(next));
        break;
    case FlowBlock::Kind::PageBreak:
        x += PageBreakXml;
        break;
    case FlowBlock::Kind::Lines: {
        // Lines of the page as shapes anchored to it (VML, which every word processor
        // reads), in a paragraph a point high so that the flow hardly moves; lines that follow
        // a table stand from their paragraph (see FlowBlock::flowTop).
        const double shift = block.flowTop      ? linesFlowShift(block)
                             : block.sectionTop ? *block.sectionTop - setup.top
                                                : 0;
        const QString vertical = block.flowTop ? QStringLiteral("text") : QStringLiteral("page");
        const auto pt = [](double twips) { return QString::number(twips / 20, 'f', 2); };
        QString runs;
        for (const QLineF& l : block.lines)
            runs +=
                QStringLiteral("<w:r><w:pict><v:line style=\"position:absolute;z-index:1;"
                               "mso-position-horizontal-relative:page;"
                               "mso-position-vertical-relative:%5\" "
                               "from=\"%1pt,%2pt\" to=\"%3pt,%4pt\" "
                               "strokecolor=\"black\" strokeweight=\".75pt\"/>"
                               "</w:pict></w:r>")
                    .arg(pt(l.x1()), pt(l.y1() + shift), pt(l.x2()), pt(l.y2() + shift), vertical);
        x += (QStringLiteral("<w:p><w:pPr><w:spacing w:line=\"20\" w:lineRule=\"exact\"/>"
                             "</w:pPr>") +
              runs + QStringLiteral("</w:p>"))
                 .toUtf8();
        break;
    }
    case FlowBlock::Kind::SectionEnd:
        // The section's last paragraph, a point high, so that it never needs a page itself.
        x += (QStringLiteral("<w:p><w:pPr><w:spacing w:line=\"20\" w:lineRule=\"exact\"/>") +
              sectionXml(setup, block.ending) + QStringLiteral("</w:pPr></w:p>"))
                 .toUtf8();
        break;
    }
}

QByteArray DocxWriter::documentXml(const DocumentPageSetup& setup) {
    addFlowMedia();
    QByteArray x = QByteArray(XmlHead) + "<w:document" + Namespaces + ">" + BodyStart;
    // Room for the whole body made once: long tables make tens of megabytes, and every growth
    // copies what was written and touches fresh memory again.
    qsizetype room = x.size() + 65536;
    for (const FlowTable& table : tables())
        room += static_cast<qsizetype>(table.table.text.size()) * CellXmlBytes + 4096;
    x.reserve(room);
    for (std::size_t i = 0; i < blocks().size(); ++i)
        blockXml(x, blocks()[i], nextBlock(i), setup, nullptr);
    x += lastPageMark(setup) + (sectionXml(setup, lastSection())).toUtf8() + BodyEnd;
    return x;
}

bool DocxWriter::openBody(const QString& path, const QString& workFolder) {
    if (failure_) return false;
    if (body_) return true;
    body_ = std::make_unique<DocxBodyPart>();
    if (!body_->file.open(QDir(workFolder).filePath(QStringLiteral("document.xml.deflated")))) {
        failure_ = workFolderFailureText(path, body_->file.systemError(), body_->file.errorText());
        return false;
    }
    bodyXml_ = QByteArray(XmlHead) + "<w:document" + Namespaces + ">" + BodyStart;
    return true;
}

bool DocxWriter::bodyFailed(const QString& path) {
    const DeflatedPart& file = body_->file;
    if (!failure_ && (file.systemError() != 0 || !file.errorText().isEmpty()))
        failure_ = workFolderFailureText(path, file.systemError(), file.errorText());
    return failure_.has_value();
}

std::optional<QString> DocxWriter::writeSettled(const QString& path, const DocumentPageSetup& setup,
                                                const QString& workFolder) {
    // After a failure what is settled is let go unwritten: the document will not be made, and
    // a long batch must not hold the rest of itself meanwhile.
    openBody(path, workFolder);
    // The pictures placed so far go to files of their own, named as the package names them.
    const QDir media(QDir(workFolder).filePath(QStringLiteral("media")));
    if (!failure_ && flowMedia_ < pictures().size() && !media.exists() &&
        !QDir().mkpath(media.path()))
        failure_ = workFolderFailureText(path, errno, QStringLiteral("无法建立图片文件夹"));
    for (; flowMedia_ < pictures().size(); ++flowMedia_) {
        const FlowPicture& p = pictures()[flowMedia_];
        const int index = addMedia({}, p.kind, p.width, p.height);
        Media& m = media_[static_cast<std::size_t>(index)];
        m.file = media.filePath(m.name);
        if (const int error = failure_ ? 0 : writeWorkFile(m.file, p.bytes))
            failure_ = workFolderFailureText(path, error, {});
        releasePicture(flowMedia_);
    }
    for (const std::size_t settled = settledBlocks(); writtenBlocks_ < settled; ++writtenBlocks_) {
        if (!failure_)
            blockXml(bodyXml_, blocks()[writtenBlocks_], nextBlock(writtenBlocks_), setup,
                     body_.get());
        releaseBlock(writtenBlocks_);
    }
    if (failure_) {
        bodyXml_ = QByteArray();
        return failure_;
    }
    body_->write(bodyXml_);
    if (bodyFailed(path)) return failure_;
    return std::nullopt;
}

std::optional<QString> DocxWriter::save(const QString& path, const DocumentPageSetup& setup,
                                        const QString& workFolder) {
    addFlowMedia();
    // The footer's signature line: labels typed as the engineer's sheet has them.
    QString signatureXml;
    std::vector<int> footerMedia;
    if (setup.signatures) {
        const SinkTextStyle style{QStringLiteral("宋体"), setup.headerFooterSize, false,
                                  ReportAlign::Left};
        QString runs = textRuns(QStringLiteral("试   验："), style);
        const auto addSignature = [&](const QString& picture) {
            QFile file(picture);
            if (picture.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
            const QByteArray bytes = file.readAll();
            // Signatures stand 1.5 cm high with the width of their own proportions.
            const int media = addMedia(bytes, QFileInfo(picture).suffix(), 1600, 850);
            footerMedia.push_back(media);
            runs += drawingXml(media);
            return true;
        };
        addSignature(setup.signatures->testerPicture);
        const bool checker = !setup.signatures->checkerPicture.isEmpty() &&
                             QFileInfo::exists(setup.signatures->checkerPicture);
        runs += textRuns(QString(checker ? 31 : 62, QLatin1Char(' ')) + QStringLiteral("校   核："),
                         style);
        if (checker) addSignature(setup.signatures->checkerPicture);
        signatureXml = paragraphXml(runs, ReportAlign::Left, nullptr);
    }

    // The rest of the body after what was written out already, then the closing section.
    if (!openBody(path, workFolder)) return failure_;
    for (; writtenBlocks_ < blocks().size(); ++writtenBlocks_)
        blockXml(bodyXml_, blocks()[writtenBlocks_], nextBlock(writtenBlocks_), setup, body_.get());
    bodyXml_ += lastPageMark(setup) + sectionXml(setup, lastSection()).toUtf8() + BodyEnd;
    body_->write(bodyXml_);
    bodyXml_ = QByteArray();
    body_->file.finish();
    if (bodyFailed(path)) return failure_;
    // A document that would not open is a failed export, never a success.
    if (!body_->check.finish()) {
        const XmlProblem& wrong = *body_->check.problem();
        return QStringLiteral(
                   "文档 %1 没有写成：生成的文档有误（word/document.xml 第%2行第%3列：%4）")
            .arg(QDir::toNativeSeparators(path))
            .arg(wrong.line)
            .arg(wrong.column)
            .arg(wrong.reason);
    }

    // Each part's bytes, or the work file holding them; the body is the deflated work file.
    struct Part {
        Part(QString name, QByteArray bytes, QString file = {}, bool body = false)
            : name(std::move(name)), bytes(std::move(bytes)), file(std::move(file)), body(body) {}
        QString name;
        QByteArray bytes;
        QString file;
        bool body = false;
    };
    std::vector<Part> parts;
    QString types = QString::fromLatin1(XmlHead) +
                    QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/"
                                   "2006/content-types\"><Default Extension=\"rels\" "
                                   "ContentType=\"application/vnd.openxmlformats-package."
                                   "relationships+xml\"/><Default Extension=\"xml\" "
                                   "ContentType=\"application/xml\"/>");
    QStringList kinds;
    for (const Media& m : media_) {
        const QString kind = QFileInfo(m.name).suffix();
        if (kinds.contains(kind)) continue;
        kinds << kind;
        types += QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>")
                     .arg(kind, contentTypeOf(m.name));
    }
    const QString wml = QStringLiteral("application/vnd.openxmlformats-officedocument."
                                       "wordprocessingml.");
    types +=
        QStringLiteral("<Override PartName=\"/word/document.xml\" ContentType=\"%1"
                       "document.main+xml\"/><Override PartName=\"/word/styles.xml\" "
                       "ContentType=\"%1styles+xml\"/><Override PartName=\"/word/settings.xml\" "
                       "ContentType=\"%1settings+xml\"/><Override PartName=\"/word/"
                       "header1.xml\" ContentType=\"%1header+xml\"/><Override PartName="
                       "\"/word/footer1.xml\" ContentType=\"%1footer+xml\"/>")
            .arg(wml);
    // The numbered sections' header and footer.
    if (setup.pageNumber)
        types += QStringLiteral("<Override PartName=\"/word/header2.xml\" ContentType=\"%1"
                                "header+xml\"/><Override PartName=\"/word/footer2.xml\" "
                                "ContentType=\"%1footer+xml\"/>")
                     .arg(wml);
    types += QStringLiteral("</Types>");
    parts.emplace_back(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    parts.emplace_back(
        QStringLiteral("_rels/.rels"),
        (QString::fromLatin1(XmlHead) +
         QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas."
                        "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"word/document.xml\"/></Relationships>"))
            .toUtf8());
    const QString relBase =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    const auto imageRel = [&](int media) {
        return QStringLiteral("<Relationship Id=\"rIdImg%1\" Type=\"%2image\" "
                              "Target=\"media/%3\"/>")
            .arg(media + 1)
            .arg(relBase, media_[static_cast<std::size_t>(media)].name);
    };
    QString rels = QString::fromLatin1(XmlHead) +
                   QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                  "package/2006/relationships\"><Relationship Id=\"rIdStyles\" "
                                  "Type=\"%1styles\" Target=\"styles.xml\"/><Relationship "
                                  "Id=\"rIdSettings\" Type=\"%1settings\" "
                                  "Target=\"settings.xml\"/><Relationship "
                                  "Id=\"rIdHeader\" Type=\"%1header\" Target=\"header1.xml\"/>"
                                  "<Relationship Id=\"rIdFooter\" Type=\"%1footer\" "
                                  "Target=\"footer1.xml\"/>")
                       .arg(relBase);
    if (setup.pageNumber)
        rels += QStringLiteral("<Relationship Id=\"rIdHeader2\" Type=\"%1header\" "
                               "Target=\"header2.xml\"/><Relationship Id=\"rIdFooter2\" "
                               "Type=\"%1footer\" Target=\"footer2.xml\"/>")
                    .arg(relBase);
    for (int i = 0; i < static_cast<int>(media_.size()); ++i)
        if (std::find(footerMedia.begin(), footerMedia.end(), i) == footerMedia.end())
            rels += imageRel(i);
    rels += QStringLiteral("</Relationships>");
    QString footerRels = QString::fromLatin1(XmlHead) +
                         QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats."
                                        "org/package/2006/relationships\">");
    for (int i : footerMedia) footerRels += imageRel(i);
    footerRels += QStringLiteral("</Relationships>");

    parts.emplace_back(QStringLiteral("word/document.xml"), QByteArray(), QString(), true);
    parts.emplace_back(QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8());
    parts.emplace_back(QStringLiteral("word/styles.xml"), stylesXml());
    // The table styles' font size and alignment hold in every word processor's mode (Word's
    // older modes may let the paragraph style's size and alignment win over a table style's).
    // The tab stops are Word's default, which LibreOffice takes only from this part: without it
    // it used its own 1.25 cm, and the labels that share a line by tabs stood a little apart.
    parts.emplace_back(
        QStringLiteral("word/settings.xml"),
        QByteArray(XmlHead) +
            "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/"
            "wordprocessingml/2006/main\"><w:defaultTabStop w:val=\"720\"/><w:compat>"
            "<w:compatSetting w:name=\"overrideTableStyleFontSizeAndJustification\" "
            "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"1\"/></w:compat>"
            "</w:settings>");
    // Without the report's number the one header and footer carry "%d" as Word's page number.
    const bool plainNumbered = !setup.pageNumber;
    parts.emplace_back(QStringLiteral("word/header1.xml"),
                       headerFooterXml(setup, false, plainNumbered, {}).toUtf8());
    parts.emplace_back(QStringLiteral("word/footer1.xml"),
                       headerFooterXml(setup, true, plainNumbered, signatureXml).toUtf8());
    parts.emplace_back(QStringLiteral("word/_rels/footer1.xml.rels"), footerRels.toUtf8());
    if (setup.pageNumber) {
        parts.emplace_back(QStringLiteral("word/header2.xml"),
                           headerFooterXml(setup, false, true, {}).toUtf8());
        parts.emplace_back(QStringLiteral("word/footer2.xml"),
                           headerFooterXml(setup, true, true, signatureXml).toUtf8());
        parts.emplace_back(QStringLiteral("word/_rels/footer2.xml.rels"), footerRels.toUtf8());
    }
    for (const Media& m : media_)
        parts.emplace_back(QStringLiteral("word/media/") + m.name, m.bytes, m.file);

    const QString zipPath = QDir(workFolder).filePath(QStringLiteral("document.docx"));
    const QString shown = QDir::toNativeSeparators(path);
    int error = 0;
    errno = 0;
    zip_t* zip =
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        return workFolderFailureText(path, errno, zipErrorReason(error));
    }
    for (const Part& part : parts) {
        zip_source_t* source =
            part.body ? body_->file.source(zip)
            : part.file.isEmpty()
                ? zip_source_buffer(zip, part.bytes.constData(),
                                    static_cast<zip_uint64_t>(part.bytes.size()), 0)
                : zip_source_file(zip, QFile::encodeName(part.file).constData(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(zip, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            const QString failure = zipFailureText(zip, path);
            zip_discard(zip);
            return failure;
        }
        // The body comes deflated already. The rest at zlib's fastest level as well: the
        // pictures are most of it, and the strongest level took twice as long for a document a
        // fifth smaller.
        if (!part.body)
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                     DeflatedPart::Level);
    }
    // The part buffers and the body's work file stay until the zip is closed: libzip reads them
    // only then.
    if (zip_close(zip) != 0) {
        const QString failure = zipFailureText(zip, path);
        zip_discard(zip);
        return failure;
    }
    // A document that would not open is a failed export, never a success: the target is not
    // touched.
    if (const auto problem = officePackageProblem(zipPath, {QStringLiteral("word/document.xml")}))
        return QStringLiteral("文档 %1 没有写成：生成的文档有误（%2）").arg(shown, *problem);
    QFile made(zipPath);
    if (!made.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取工作文件 %1").arg(QDir::toNativeSeparators(zipPath));
    made.close();
    // Copied a piece at a time: a batch's document is never held whole.
    if (const auto failure = copyFileSafely(path, zipPath)) return failure->text();
    return std::nullopt;
}

} // namespace vrt
