// Word document parts (WordprocessingML) built from the composed flow, and the zip around them.
#include "core/export/DocxWriter.h"

#include "core/base/SafeWrite.h"
#include "core/platform/ReportDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <utility>
#include <zip.h>

namespace vrt {

namespace {

constexpr double EmuPerTwip = 635;

QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

QString jc(int align) {
    if (align == ReportAlign::Centre) return QStringLiteral("center");
    if (align == ReportAlign::Right) return QStringLiteral("right");
    return QStringLiteral("left");
}

// Only what differs from the document's defaults ("宋体", 10.5 points, not bold), so that the
// cells of long tables stay small.
QString runProps(const SinkTextStyle& style) {
    QString props;
    if (!style.fontName.isEmpty() && style.fontName != QStringLiteral("宋体"))
        props += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:eastAsia=\"%1\" "
                                "w:cs=\"%1\"/>")
                     .arg(esc(style.fontName));
    if (style.bold) props += QStringLiteral("<w:b/>");
    const int halfPoints = std::max(2, qRound(style.size * 2));
    if (halfPoints != 21)
        props += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(halfPoints);
    return props.isEmpty() ? props : QStringLiteral("<w:rPr>") + props + QStringLiteral("</w:rPr>");
}

// Lines of a text as runs with breaks between them; blanks are kept as typed.
QString textRuns(const QString& text, const QString& props) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    QString out;
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        out += QStringLiteral("<w:r>") + props;
        if (i > 0) out += QStringLiteral("<w:br/>");
        if (!lines[i].isEmpty())
            out += QStringLiteral("<w:t xml:space=\"preserve\">") + esc(lines[i]) +
                   QStringLiteral("</w:t>");
        out += QStringLiteral("</w:r>");
    }
    return out;
}

QString textRuns(const QString& text, const SinkTextStyle& style) {
    return textRuns(text, runProps(style));
}

// A table cell's paragraph, as paragraphXml(textRuns(...)) writes it, appended in place: the
// cells of a long record table are most of a document.
void appendCellParagraph(QString& x, const QString& text, const QString& props,
                         const QString& open) {
    x += open;
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        x += textRuns(text, props);
    } else {
        x += QLatin1String("<w:r>");
        x += props;
        if (!text.isEmpty()) {
            x += QLatin1String("<w:t xml:space=\"preserve\">");
            const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
                return c == u'&' || c == u'<' || c == u'>' || c == u'"';
            });
            x += plain ? text : esc(text);
            x += QLatin1String("</w:t>");
        }
        x += QLatin1String("</w:r>");
    }
    x += QLatin1String("</w:p>");
}

QString paragraphXml(const QString& content, int align, const SinkTextStyle* exactLine) {
    QString props;
    if (exactLine)
        props = QStringLiteral("<w:spacing w:line=\"%1\" w:lineRule=\"exact\"/>")
                    .arg(qRound(ReportDocument::lineHeight(exactLine->size)));
    if (align == ReportAlign::Centre || align == ReportAlign::Right)
        props += QStringLiteral("<w:jc w:val=\"%1\"/>").arg(jc(align));
    if (props.isEmpty()) return QStringLiteral("<w:p>") + content + QStringLiteral("</w:p>");
    return QStringLiteral("<w:p><w:pPr>") + props + QStringLiteral("</w:pPr>") + content +
           QStringLiteral("</w:p>");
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
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

QString stylesXml() {
    return QString::fromLatin1(XmlHead) +
           QStringLiteral(
               "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
               "main\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"宋体\" "
               "w:hAnsi=\"宋体\" w:eastAsia=\"宋体\" w:cs=\"宋体\"/><w:sz w:val=\"21\"/>"
               "<w:szCs w:val=\"21\"/><w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/></w:rPr>"
               "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/>"
               "</w:pPr></w:pPrDefault></w:docDefaults><w:style w:type=\"paragraph\" "
               "w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
               "</w:styles>");
}

// Appends the text as UTF-8; the room grows by half at least, so that a long document is
// seldom copied.
void appendUtf8(QByteArray& out, QStringView text) {
    if (text.isEmpty()) return;
    QStringEncoder utf8(QStringEncoder::Utf8);
    const qsizetype at = out.size(), most = utf8.requiredSpace(text.size());
    if (out.capacity() - at < most) out.reserve(std::max(at + most, out.capacity() * 3 / 2));
    out.resize(at + most);
    out.resize(utf8.appendToBuffer(out.data() + at, text) - out.constData());
}

} // namespace

DocxPageSetup docxPageSetupOf(const ReportDocument& doc) {
    DocxPageSetup setup;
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

void DocxWriter::paragraph(const QString& text, const SinkTextStyle& style) {
    flushTable();
    body_ += paragraphXml(textRuns(text, style), style.align, &style);
}

void DocxWriter::textBox(const QString& text, int page, const QRectF& box,
                         const SinkTextStyle& style) {
    QString& target = pending_ ? pending_->after : body_;
    // Boxes side by side on one row (the tester's and the checker's labels) share a line, held
    // apart by tabs, as they share it on the printed page.
    const bool sameRow = lastBox_ && lastBox_->page == page && lastBox_->top == box.top() &&
                         lastBox_->inTable == pending_.has_value() &&
                         lastBox_->end == target.size() && box.left() > lastBox_->left;
    if (sameRow) {
        target.chop(6); // "</w:p>"
        const int tabs = std::max(1, static_cast<int>((box.left() - lastBox_->left) / 720) - 2);
        for (int i = 0; i < tabs; ++i) target += QStringLiteral("<w:r><w:tab/></w:r>");
        target += textRuns(text, style) + QStringLiteral("</w:p>");
    } else {
        target += paragraphXml(textRuns(text, style), style.align, &style);
    }
    lastBox_ = BoxRow{page, box.top(), box.left(), pending_.has_value(), target.size()};
}

void DocxWriter::table(const SinkTable& table) {
    flushTable();
    if (table.rows <= 0 || table.cols <= 0) return;
    pending_ = PendingTable{table, std::vector<QStringList>(table.text.size()), QString()};
}

bool DocxWriter::placeInCell(int page, const QRectF& box, const QString& drawing) {
    if (!pending_) return false;
    const SinkTable& t = pending_->table;
    // The cell under the picture's top-left corner, else the one under its centre.
    for (const QPointF& at : {box.topLeft() + QPointF(1, 1), box.center()})
        for (std::size_t i = 0; i < t.cellBox.size(); ++i)
            if (t.cellPage[i] == page && !t.cellBox[i].isEmpty() && t.cellBox[i].contains(at)) {
                pending_->cellPictures[i] << drawing;
                return true;
            }
    return false;
}

void DocxWriter::placePicture(int page, const QRectF& box, const QString& drawing) {
    if (placeInCell(page, box, drawing)) return;
    (pending_ ? pending_->after : body_) += paragraphXml(drawing, ReportAlign::Centre, nullptr);
}

void DocxWriter::chart(const DisplayList& chart, int page, const QRectF& box) {
    EncodedPicture encoded = encoder_ ? encoder_(chart) : EncodedPicture{};
    if (encoded.bytes.isEmpty()) {
        failures_ << QStringLiteral("插图失败：第 %1 页的曲线图").arg(page + 1);
        return;
    }
    const int media = addMedia(std::move(encoded.bytes), encoded.kind, box.width(), box.height());
    placePicture(page, box, drawingXml(media));
    if (onChartPlaced) onChartPlaced();
}

void DocxWriter::picture(const QString& path, int page, const QRectF& box) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failures_ << QStringLiteral("找不到图片：") + QDir::toNativeSeparators(path);
        return;
    }
    const int media = addMedia(file.readAll(), QFileInfo(path).suffix(), box.width(), box.height());
    placePicture(page, box, drawingXml(media));
}

void DocxWriter::pageBreak() {
    flushTable();
    body_ += QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
}

void DocxWriter::flushTable() {
    if (!pending_) return;
    const PendingTable p = std::move(*pending_);
    pending_.reset();
    const SinkTable& t = p.table;
    ++tables_;
    // Each cell's owner: the cell whose span covers it (spans end at the table's edge).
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
    double total = 0;
    for (double w : t.colWidths) total += w;
    // The body so far goes ahead into the document's UTF-8, and the table is written row by row
    // into one small buffer encoded after it: the XML of a long record table runs to tens of
    // megabytes, and memory first touched is what writing it costs most.
    spill();
    const qsizetype need = written_.size() + static_cast<qsizetype>(t.text.size()) * 230 + 4096;
    if (written_.capacity() < need) written_.reserve(std::max(need, written_.capacity() * 3 / 2));
    QString x;
    // Every cell has the table's run properties; a paragraph's opening depends on its alignment.
    const QString props = runProps(t.style);
    QString opens[3];
    const auto paragraphOpen = [&opens](int align) -> const QString& {
        const int k = align == ReportAlign::Centre ? 1 : align == ReportAlign::Right ? 2 : 0;
        if (opens[k].isEmpty()) opens[k] = paragraphXml(QString(), align, nullptr).chopped(6);
        return opens[k];
    };
    x += QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"%1\" w:type=\"dxa\"/>"
                        "<w:jc w:val=\"%2\"/>")
             .arg(qRound(total))
             .arg(jc(t.position));
    const QString rule = t.ruled ? QStringLiteral("single\" w:sz=\"4\" w:space=\"0\" "
                                                  "w:color=\"000000")
                                 : QStringLiteral("nil");
    x += QStringLiteral("<w:tblBorders>");
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        x += QStringLiteral("<w:%1 w:val=\"%2\"/>").arg(QLatin1String(side), rule);
    x += QStringLiteral("</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
                        "<w:left w:w=\"40\" w:type=\"dxa\"/><w:right w:w=\"40\" w:type=\"dxa\"/>"
                        "</w:tblCellMar></w:tblPr><w:tblGrid>");
    for (double w : t.colWidths) x += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(qRound(w));
    x += QStringLiteral("</w:tblGrid>");
    for (int r = 0; r < t.rows; ++r) {
        x += QStringLiteral("<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"%1\" "
                            "w:hRule=\"atLeast\"/></w:trPr>")
                 .arg(qRound(t.rowHeights[static_cast<std::size_t>(r)]));
        for (int c = 0; c < t.cols;) {
            const std::size_t o = static_cast<std::size_t>(owner[t.index(r, c)]);
            const int oRow = static_cast<int>(o) / t.cols, oCol = static_cast<int>(o) % t.cols;
            const int cs = std::clamp(t.colSpan[o], 1, t.cols - oCol);
            const int rs = std::clamp(t.rowSpan[o], 1, t.rows - oRow);
            double width = 0;
            for (int m = 0; m < cs; ++m) width += t.colWidths[static_cast<std::size_t>(c + m)];
            x += QLatin1String("<w:tc><w:tcPr><w:tcW w:w=\"");
            x += QString::number(qRound(width));
            x += QLatin1String("\" w:type=\"dxa\"/>");
            if (cs > 1) x += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(cs);
            if (rs > 1)
                x += oRow == r ? QStringLiteral("<w:vMerge w:val=\"restart\"/>")
                               : QStringLiteral("<w:vMerge/>");
            x += QLatin1String("<w:vAlign w:val=\"center\"/></w:tcPr>");
            if (oRow == r && oCol == c) {
                const int align = t.align[o] ? t.align[o] : t.style.align;
                appendCellParagraph(x, t.text[o], props, paragraphOpen(align));
                for (const QString& drawing : p.cellPictures[o])
                    x += paragraphXml(drawing, ReportAlign::Centre, nullptr);
            } else {
                x += QStringLiteral("<w:p/>");
            }
            x += QStringLiteral("</w:tc>");
            c += std::max(1, cs);
        }
        x += QStringLiteral("</w:tr>");
        appendUtf8(written_, x);
        x.resize(0);
    }
    x += QStringLiteral("</w:tbl>");
    // Word needs a paragraph between two tables, or it joins them.
    x += QStringLiteral("<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" "
                        "w:line=\"20\" w:lineRule=\"exact\"/></w:pPr></w:p>");
    x += p.after;
    body_ += x;
}

void DocxWriter::spill() {
    if (written_.isEmpty())
        written_ = QByteArray(XmlHead) + "<w:document" + Namespaces + "><w:body>";
    if (sectionTail_ > 0) written_.chop(std::exchange(sectionTail_, 0));
    appendUtf8(written_, body_);
    body_.resize(0);
    // The body's positions are gone: a text box after this point starts a row of its own.
    lastBox_.reset();
}

QString DocxWriter::headerFooterXml(const QString& text, double size, const char* root,
                                    const QString& extra) const {
    const SinkTextStyle style{QStringLiteral("宋体"), size, false, ReportAlign::Left};
    QString runs;
    // Left, centre and right parts at the two tab stops; the page number is Word's field.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) runs += QStringLiteral("<w:r><w:tab/></w:r>");
        QString part = text.split(QLatin1Char('|')).value(i);
        if (i == 2) part = text.split(QLatin1Char('|')).mid(2).join(QLatin1Char('|'));
        const QStringList around = part.split(QStringLiteral("%d"));
        for (int k = 0; k < around.size(); ++k) {
            if (k > 0)
                runs += QStringLiteral("<w:r>") + runProps(style) +
                        QStringLiteral("<w:fldChar w:fldCharType=\"begin\"/></w:r><w:r>") +
                        runProps(style) +
                        QStringLiteral("<w:instrText xml:space=\"preserve\"> PAGE </w:instrText>"
                                       "</w:r><w:r>") +
                        runProps(style) +
                        QStringLiteral("<w:fldChar w:fldCharType=\"end\"/></w:r>");
            if (!around[k].isEmpty()) runs += textRuns(around[k], style);
        }
    }
    QString x = QString::fromLatin1(XmlHead) + QStringLiteral("<w:%1").arg(QLatin1String(root)) +
                QLatin1String(Namespaces) + QLatin1Char('>');
    if (!text.isEmpty())
        x += QStringLiteral("<w:p><w:pPr><w:tabs><w:tab w:val=\"center\" w:pos=\"4513\"/>"
                            "<w:tab w:val=\"right\" w:pos=\"9026\"/></w:tabs></w:pPr>%1</w:p>")
                 .arg(runs);
    x += extra;
    if (text.isEmpty() && extra.isEmpty()) x += QStringLiteral("<w:p/>");
    return x + QStringLiteral("</w:%1>").arg(QLatin1String(root));
}

QByteArray DocxWriter::documentXml(const DocxPageSetup& setup) {
    flushTable();
    spill();
    QString x = QStringLiteral("<w:sectPr>");
    const bool header = setup.headerFooterCode == 2 || setup.headerFooterCode == 3;
    const bool footer =
        setup.headerFooterCode == 1 || setup.headerFooterCode == 3 || setup.signatures.has_value();
    if (header) x += QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>");
    if (footer) x += QStringLiteral("<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>");
    x += QStringLiteral("<w:pgSz w:w=\"%1\" w:h=\"%2\"/><w:pgMar w:top=\"%3\" w:right=\"%4\" "
                        "w:bottom=\"%5\" w:left=\"%6\" w:header=\"567\" w:footer=\"567\" "
                        "w:gutter=\"0\"/></w:sectPr></w:body></w:document>")
             .arg(qRound(ReportDocument::PageWidth))
             .arg(qRound(ReportDocument::PageHeight))
             .arg(qRound(setup.top))
             .arg(qRound(setup.right))
             .arg(qRound(setup.bottom))
             .arg(qRound(setup.left));
    // The section ends the document for as long as nothing more is written.
    const QByteArray tail = x.toUtf8();
    written_ += tail;
    sectionTail_ = tail.size();
    return written_;
}

std::optional<QString> DocxWriter::save(const QString& path, const DocxPageSetup& setup,
                                        const QString& workFolder) {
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

    std::vector<std::pair<QString, QByteArray>> parts;
    const QByteArray document = documentXml(setup);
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
    types += QStringLiteral("<Override PartName=\"/word/document.xml\" ContentType=\"%1"
                            "document.main+xml\"/><Override PartName=\"/word/styles.xml\" "
                            "ContentType=\"%1styles+xml\"/><Override PartName=\"/word/"
                            "header1.xml\" ContentType=\"%1header+xml\"/><Override PartName="
                            "\"/word/footer1.xml\" ContentType=\"%1footer+xml\"/></Types>")
                 .arg(wml);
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
                                  "Id=\"rIdHeader\" Type=\"%1header\" Target=\"header1.xml\"/>"
                                  "<Relationship Id=\"rIdFooter\" Type=\"%1footer\" "
                                  "Target=\"footer1.xml\"/>")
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

    const bool header = setup.headerFooterCode == 2 || setup.headerFooterCode == 3;
    const bool footer = setup.headerFooterCode == 1 || setup.headerFooterCode == 3;
    parts.emplace_back(QStringLiteral("word/document.xml"), document);
    parts.emplace_back(QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8());
    parts.emplace_back(QStringLiteral("word/styles.xml"), stylesXml().toUtf8());
    parts.emplace_back(
        QStringLiteral("word/header1.xml"),
        headerFooterXml(header ? setup.header : QString(), setup.headerFooterSize, "hdr", {})
            .toUtf8());
    parts.emplace_back(QStringLiteral("word/footer1.xml"),
                       headerFooterXml(footer ? setup.footer : QString(), setup.headerFooterSize,
                                       "ftr", signatureXml)
                           .toUtf8());
    parts.emplace_back(QStringLiteral("word/_rels/footer1.xml.rels"), footerRels.toUtf8());
    for (const Media& m : media_)
        parts.emplace_back(QStringLiteral("word/media/") + m.name, m.bytes);

    const QString zipPath = QDir(workFolder).filePath(QStringLiteral("document.docx"));
    const QString shown = QDir::toNativeSeparators(path);
    int error = 0;
    zip_t* zip =
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return QStringLiteral("无法建立工作文件 %1").arg(QDir::toNativeSeparators(zipPath));
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source =
            zip_source_buffer(zip, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // zlib's usual level: libzip's default, the strongest, took nearly twice as long on the
        // megabytes of a long record table for a document a fifth smaller.
        if (index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                                  ZIP_CM_DEFLATE, 6) < 0) {
            if (source && index < 0) zip_source_free(source);
            const QString reason = QString::fromLocal8Bit(zip_strerror(zip));
            zip_discard(zip);
            return QStringLiteral("写入文件 %1 失败：%2").arg(shown, reason);
        }
    }
    // The part buffers stay alive until the zip is closed: libzip reads them only then.
    if (zip_close(zip) != 0) {
        const QString reason = QString::fromLocal8Bit(zip_strerror(zip));
        zip_discard(zip);
        return QStringLiteral("写入文件 %1 失败：%2").arg(shown, reason);
    }
    QFile made(zipPath);
    if (!made.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取工作文件 %1").arg(QDir::toNativeSeparators(zipPath));
    if (const auto failure = writeFileSafely(path, made.readAll())) return failure->text();
    return std::nullopt;
}

} // namespace vrt
