// RTF text of the composed flow: font table, page set-up, sections, paragraphs, tables and
// pictures.
#include "core/export/RtfWriter.h"

#include "core/base/SafeWrite.h"
#include "core/export/WordCellMargins.h"
#include "core/export/WordRunningTexts.h"
#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"
#include "core/report/RtfHeaderFooter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <map>

namespace vrt {

namespace {

const QString Songti = QStringLiteral("宋体");
// A page break: a paragraph a point high that begins the next page (a paragraph holding \\page
// took a line of the page before, which a full page sent onward, and the break then left a page
// empty).
const QString PageBreakRtf = QStringLiteral("\\pard\\plain\\pagebb\\sl-20\\slmult0\\fs2\\par\n");

QString n(double v) {
    return QString::number(qRound(v));
}

QString alignment(int align) {
    if (align == ReportAlign::Centre) return QStringLiteral("\\qc");
    if (align == ReportAlign::Right) return QStringLiteral("\\qr");
    return QStringLiteral("\\ql");
}

// Text as rtfEscaped writes it, with every blank that follows a blank in a group of its own.
// LibreOffice reads a run of blanks as blanks each widened by a sixth of an em (U+2006 before
// each), so the blanks that align a heading's parts pushed them onto a second line and the
// page's last row onto a page of its own; a blank alone in its group is read as one blank.
QString rtfTextOfBlanks(const QString& text) {
    QString escaped = rtfEscaped(text);
    if (!escaped.contains(QLatin1String("  "))) return escaped;
    QString out;
    out.reserve(escaped.size() * 2);
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        // The blank before is a blank of the text or the end of a control word (\tab): the
        // group keeps either.
        if (escaped[i] == QLatin1Char(' ') && i > 0 && escaped[i - 1] == QLatin1Char(' '))
            out += QLatin1String("{ }");
        else
            out += escaped[i];
    }
    return out;
}

// Lines of a text with line breaks between them, each line as rtfTextOfBlanks writes text.
QString rtfText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    QString out;
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) out += QStringLiteral("\\line ");
        out += rtfTextOfBlanks(lines[i]);
    }
    return out;
}

// The fonts of the flow, "宋体" first, each with its number in the font table.
class RtfFonts {
public:
    RtfFonts() { number(Songti); }
    int number(const QString& name) {
        const QString key = name.isEmpty() ? Songti : name;
        const auto [at, added] = numbers_.emplace(key, static_cast<int>(numbers_.size()));
        if (added) order_ << key;
        return at->second;
    }
    QString table() const {
        QString x = QStringLiteral("{\\fonttbl");
        const auto entry = [&x](int number, const QString& name) {
            // 134: the Chinese character set, so that readers take the East Asian glyphs.
            x += QStringLiteral("{\\f%1\\fnil\\fcharset134 %2;}").arg(number).arg(rtfEscaped(name));
        };
        for (int i = 0; i < order_.size(); ++i) entry(i, order_[i]);
        return x + QStringLiteral("}");
    }

private:
    std::map<QString, int> numbers_;
    QStringList order_;
};

// Appended where it goes: a long table has tens of thousands of runs.
void appendRunRtf(QString& out, RtfFonts& fonts, const SinkTextStyle& style, const QString& text) {
    out += QLatin1String("{\\f");
    out += QString::number(fonts.number(style.fontName));
    out += QLatin1String("\\fs");
    out += QString::number(std::max(2, qRound(style.size * 2)));
    if (style.bold) out += QLatin1String("\\b");
    out += QLatin1Char(' ');
    // Nearly every cell is one line.
    out += text.contains(u'\n') || text.contains(u'\r') ? rtfText(text) : rtfTextOfBlanks(text);
    out += QLatin1Char('}');
}

QString runRtf(RtfFonts& fonts, const SinkTextStyle& style, const QString& text) {
    QString x;
    appendRunRtf(x, fonts, style, text);
    return x;
}

// Pixels of a PNG from its header; none for anything else.
std::optional<QSize> pngPixels(const QByteArray& b) {
    if (b.size() < 24 || !b.startsWith("\x89PNG")) return std::nullopt;
    const auto be32 = [&b](int at) {
        return (static_cast<quint32>(static_cast<quint8>(b[at])) << 24) |
               (static_cast<quint32>(static_cast<quint8>(b[at + 1])) << 16) |
               (static_cast<quint32>(static_cast<quint8>(b[at + 2])) << 8) |
               static_cast<quint32>(static_cast<quint8>(b[at + 3]));
    };
    return QSize(static_cast<int>(be32(16)), static_cast<int>(be32(20)));
}

QString sectionFormat(const DocumentPageSetup& setup, const FlowMargins& margins) {
    // A section whose count starts again names its first number; the others run on.
    const QString restart =
        setup.pageNumber && margins.firstNumber
            ? QStringLiteral("\\pgnrestart\\pgnstarts%1").arg(*margins.firstNumber)
            : QString();
    return QStringLiteral("\\sectd\\sbkpage\\pgwsxn%1\\pghsxn%2\\marglsxn%3\\margrsxn%4"
                          "\\margtsxn%5\\margbsxn%6\\headery567\\footery567%7\n")
        .arg(n(ReportDocument::PageWidth), n(ReportDocument::PageHeight), n(setup.left),
             n(setup.right), n(margins.top.value_or(setup.top)),
             n(margins.bottom.value_or(setup.bottom)), restart);
}

// The mark in the body's last paragraph whose page number a label's "%l" states.
const QString LastPageBookmark = QStringLiteral("ReportLastPage");

// Runs of a running text in `style`, "%d" the page's number; in the page number's label
// (`label`) "%n" is also the word processor's count of the pages and "%l" the number of the last
// page (the engineer's running texts keep a "%n" as it stands).
QString fieldRuns(RtfFonts& fonts, const SinkTextStyle& style, const QString& text, bool label) {
    static const QRegularExpression fields(QStringLiteral("%d|%n|%l"));
    static const QRegularExpression pages(QStringLiteral("%d"));
    QString runs;
    qsizetype from = 0;
    for (auto m = (label ? fields : pages).globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch at = m.next();
        if (at.capturedStart() > from)
            runs += runRtf(fonts, style, text.mid(from, at.capturedStart() - from));
        runs += QStringLiteral("{\\f%1\\fs%2{\\field{\\*\\fldinst %3}}}")
                    .arg(fonts.number(style.fontName))
                    .arg(std::max(2, qRound(style.size * 2)))
                    .arg(at.captured() == QStringLiteral("%d") ? QStringLiteral("PAGE")
                         : at.captured() == QStringLiteral("%n")
                             ? QStringLiteral("NUMPAGES")
                             : QStringLiteral("PAGEREF ") + LastPageBookmark);
        from = at.capturedEnd();
    }
    if (from < text.size()) runs += runRtf(fonts, style, text.mid(from));
    return runs;
}

// A paragraph of a header or footer: one line of `points` type high exactly, as
// wordRunningHeight counts it (a height of the reader's choosing took its substitute font's).
QString runningLineRtf(const QString& format, double points, const QString& runs) {
    return QStringLiteral("\\pard\\plain%1\\sl-%2\\slmult0 ")
               .arg(format)
               .arg(qRound(ReportDocument::lineHeight(points))) +
           runs + QStringLiteral("\\par\n");
}

// The header (`footer` false) or the footer group of a section, in the paragraphs the Word
// document's part has: the report's number on a line of its own over the header's text or
// under the footer's, the text on one line at the tab stops or its lines as the printed page
// breaks them, then `extra`; a point high when it holds nothing.
QString runningGroupRtf(RtfFonts& fonts, const DocumentPageSetup& setup, bool footer, bool numbered,
                        const QString& extra) {
    const bool printed = footer ? setup.printsFooter() : setup.printsHeader();
    const QString text =
        printed ? setup.runningText(footer ? setup.footer : setup.header, numbered) : QString();
    const SinkTextStyle style{Songti, setup.headerFooterSize, false, ReportAlign::Left};
    QString label;
    const std::optional<DocumentPageNumber>& number = setup.pageNumber;
    if (numbered && number && !number->label.isEmpty() && number->atTop() != footer) {
        const SinkTextStyle labelStyle{Songti, 12, false, number->align()};
        label = runningLineRtf(alignment(number->align()), labelStyle.size,
                               fieldRuns(fonts, labelStyle, number->label, true));
    }
    QString x = footer ? QStringLiteral("{\\footer ") : QStringLiteral("{\\header ");
    if (!footer) x += label;
    const WordRunningText lines = wordRunningText(setup, text);
    if (lines.tabbed) {
        // Centred and right tab stops at the middle and the end of the text width, measured
        // from the left margin as RTF measures them.
        const QStringList parts = ReportDocument::headerParts(text, QStringLiteral("%d"));
        QString runs;
        for (int i = 0; i < 3; ++i) {
            if (i > 0) runs += QStringLiteral("\\tab ");
            if (!parts[i].isEmpty()) runs += fieldRuns(fonts, style, parts[i], false);
        }
        const double width = ReportDocument::PageWidth - setup.left - setup.right;
        x += runningLineRtf(QStringLiteral("\\tqc\\tx%1\\tqr\\tx%2").arg(n(width / 2), n(width)),
                            style.size, runs);
    } else {
        for (std::size_t i = 0; i < lines.lines.size(); ++i)
            x += runningLineRtf(alignment(lines.aligns[i]), style.size,
                                fieldRuns(fonts, style, lines.lines[i], false));
    }
    if (footer) x += label;
    x += extra;
    if (text.isEmpty() && extra.isEmpty() && label.isEmpty())
        x += QStringLiteral("\\pard\\plain\\sl-20\\slmult0\\fs2\\par\n");
    return x + QLatin1Char('}');
}

// The header and the footer groups of the report's page set-up for the sections numbered or
// not; the footer carries the signature line when the settings ask for one. Where the report
// numbers its pages every section names both, as the Word document's sections do: a section
// that names none takes the one before it, numbered or not.
QString headerFooterRtf(RtfFonts& fonts, const DocumentPageSetup& setup, bool numbered,
                        int* signaturePictures) {
    QString signatureLine;
    if (setup.signatures) {
        const SinkTextStyle style{Songti, setup.headerFooterSize, false, ReportAlign::Left};
        QString line = QStringLiteral("\\pard\\plain\\ql ") +
                       runRtf(fonts, style, QStringLiteral("试   验："));
        const auto signature = [&](const QString& path) {
            QFile file(path);
            if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
            // Signatures stand 1.5 cm high, as in the DOCX footer.
            const QString group =
                rtfPictureGroup(file.readAll(), QFileInfo(path).suffix(), 1600, 850);
            if (group.isEmpty()) return false;
            line += group;
            ++*signaturePictures;
            return true;
        };
        signature(setup.signatures->testerPicture);
        const bool checker = !setup.signatures->checkerPicture.isEmpty() &&
                             QFileInfo::exists(setup.signatures->checkerPicture);
        line += runRtf(fonts, style,
                       QString(checker ? 31 : 62, QLatin1Char(' ')) + QStringLiteral("校   核："));
        if (checker) signature(setup.signatures->checkerPicture);
        signatureLine = line + QStringLiteral("\\par\n");
    }
    QString groups;
    if (setup.pageNumber || setup.printsHeader())
        groups += runningGroupRtf(fonts, setup, false, numbered, {});
    if (setup.pageNumber || setup.printsFooter() || setup.signatures)
        groups += runningGroupRtf(fonts, setup, true, numbered, signatureLine);
    return groups;
}

// The rows of a table: each composed column a cell of its own, merges marked; the pictures
// drawn over a cell follow its text.
// Appended to the body: a long table has megabytes of RTF, copied again when returned.
void appendTableRtf(QString& body, RtfFonts& fonts, const FlowTable& p,
                    const std::function<QString(int)>& picture, bool spacer, bool keepWithNext) {
    const SinkTable& t = p.table;
    const std::vector<int> owner = cellOwners(t);
    const WordCellFit fit = wordCellFit(t, owner);
    QString rowFormat = QStringLiteral("\\trowd\\trgaph%1\\trleft0").arg(fit.margin);
    if (t.position == ReportAlign::Centre) rowFormat += QStringLiteral("\\trqc");
    if (t.position == ReportAlign::Right) rowFormat += QStringLiteral("\\trqr");
    const QString rule = t.ruled ? QStringLiteral("\\brdrs\\brdrw10") : QString();
    const WrittenRows written = writtenRows(t, owner);
    auto nextBreak = written.breaks.begin();
    for (std::size_t i = 0; i < written.order.size(); ++i) {
        const int r = written.order[i];
        if (nextBreak != written.breaks.end() && *nextBreak == static_cast<int>(i)) {
            ++nextBreak;
            body += PageBreakRtf;
        }
        // The heading rows stand again at the top of every page the table runs onto.
        body +=
            rowFormat + QLatin1String(r < t.headingRows ? "\\trhdr" : "") +
            QStringLiteral("\\trkeep\\trrh%1\n").arg(n(t.rowHeights[static_cast<std::size_t>(r)]));
        double right = 0;
        for (int c = 0; c < t.cols; ++c) {
            const int o = owner[t.index(r, c)];
            const int oRow = o / t.cols, oCol = o % t.cols;
            const std::size_t oi = static_cast<std::size_t>(o);
            const int cs = std::clamp(t.colSpan[oi], 1, t.cols - oCol);
            const int rs = std::clamp(t.rowSpan[oi], 1, t.rows - oRow);
            if (cs > 1) body += QLatin1String(c == oCol ? "\\clmgf" : "\\clmrg");
            if (rs > 1) body += QLatin1String(r == oRow ? "\\clvmgf" : "\\clvmrg");
            body += QStringLiteral("\\clvertalc");
            if (t.ruled)
                for (const char side : {'t', 'l', 'b', 'r'}) {
                    body += QLatin1String("\\clbrdr");
                    body += QLatin1Char(side);
                    body += rule;
                }
            right += t.colWidths[static_cast<std::size_t>(c)];
            body += QLatin1String("\\cellx");
            body += n(right);
        }
        body += QLatin1Char('\n');
        for (int c = 0; c < t.cols; ++c) {
            const std::size_t o = static_cast<std::size_t>(owner[t.index(r, c)]);
            body += QStringLiteral("\\pard\\plain\\intbl");
            // The last row's paragraphs keep it with the paragraph after the table.
            if (keepWithNext && i + 1 == written.order.size()) body += QStringLiteral("\\keepn");
            if (o == t.index(r, c)) {
                SinkTextStyle style = t.style;
                if (t.align[o]) style.align = t.align[o];
                // A text fitted to its cell: its size, and its lines at the pitch it was
                // fitted with, so that the row keeps its height.
                if (const double own = t.ownFontSize(o); own > 0)
                    body += QStringLiteral("\\sl-%1\\slmult0")
                                .arg(static_cast<int>(cellLinePitch(own)));
                if (const double points = fit.ownPoints(t, o); points > 0) style.size = points;
                body += alignment(style.align);
                body += QLatin1Char(' ');
                appendRunRtf(body, fonts, style, t.text[o]);
                for (int pic : p.picturesIn(o))
                    body += QStringLiteral("\\par\\pard\\plain\\intbl\\qc ") + picture(pic);
            }
            body += QStringLiteral("\\cell\n");
        }
        body += QStringLiteral("\\row\n");
    }
    // A paragraph a point high between two tables, or readers join them, and at the end; before
    // a paragraph of the flow it would be a line that a table filling its page sends onward.
    if (spacer) body += QStringLiteral("\\pard\\plain\\sl-20\\slmult0\\fs2\\par\n");
}

} // namespace

QString rtfPictureGroup(const QByteArray& bytes, const QString& kind, double width, double height) {
    const QString k = kind.toLower();
    QByteArray data = bytes;
    QString blip;
    // Metafiles give their extent in hundredths of a millimetre, bitmaps in pixels.
    QSize extent(qRound(width * 2540 / 1440), qRound(height * 2540 / 1440));
    const QSize screen(qRound(width / 15), qRound(height / 15));
    if (k == QLatin1String("emf")) {
        blip = QStringLiteral("\\emfblip");
    } else if (k == QLatin1String("wmf")) {
        // RTF carries the metafile itself: the placeable header in front of it is taken off.
        if (data.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4))) data = data.mid(22);
        blip = QStringLiteral("\\wmetafile8");
    } else if (k == QLatin1String("png")) {
        blip = QStringLiteral("\\pngblip");
        extent = pngPixels(data).value_or(screen);
    } else if (k == QLatin1String("jpg") || k == QLatin1String("jpeg")) {
        blip = QStringLiteral("\\jpegblip");
        extent = screen;
    } else if (k == QLatin1String("bmp") && data.startsWith("BM") && data.size() > 14) {
        data = data.mid(14);
        blip = QStringLiteral("\\dibitmap0");
        extent = screen;
    } else {
        return {};
    }
    if (data.isEmpty()) return {};
    QString x = QStringLiteral("{\\pict%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5\n")
                    .arg(blip)
                    .arg(extent.width())
                    .arg(extent.height())
                    .arg(n(width), n(height));
    const QByteArray hex = data.toHex();
    x.reserve(x.size() + hex.size() + hex.size() / 128 + 4);
    for (qsizetype at = 0; at < hex.size(); at += 128) {
        x += QLatin1String(hex.mid(at, 128));
        x += QLatin1Char('\n');
    }
    return x + QLatin1Char('}');
}

QByteArray RtfWriter::document(const DocumentPageSetup& setup) {
    RtfFonts fonts;
    QString body;
    const auto picture = [&](int index) {
        const FlowPicture& p = pictures()[static_cast<std::size_t>(index)];
        const QString group = rtfPictureGroup(p.bytes, p.kind, p.width, p.height);
        if (group.isEmpty())
            noteFailure(
                QStringLiteral("插图失败：") +
                (p.source.isEmpty() ? QStringLiteral("曲线图（%1）").arg(p.kind) : p.source));
        return group;
    };

    // Without the report's number the one header and footer carry "%d" as the page number.
    footerPictures_ = 0;
    int numberedPictures = 0;
    const QString plainHeaderFooter =
        headerFooterRtf(fonts, setup, !setup.pageNumber, &footerPictures_);
    const QString numberedHeaderFooter =
        setup.pageNumber ? headerFooterRtf(fonts, setup, true, &numberedPictures)
                         : plainHeaderFooter;
    const auto headerFooter = [&](const FlowMargins& section) -> const QString& {
        return section.numbered ? numberedHeaderFooter : plainHeaderFooter;
    };

    // Room for the body at once, a little more than a ruled cell and a picture's hex take:
    // growing it copied the tables written so far again and again.
    qsizetype room = 1 << 16;
    for (const FlowTable& t : tables()) room += static_cast<qsizetype>(t.table.text.size()) * 200;
    for (const FlowPicture& p : pictures()) room += p.bytes.size() * 2 + p.bytes.size() / 32 + 256;
    body.reserve(room);

    for (std::size_t i = 0; i < blocks().size(); ++i) {
        const FlowBlock& block = blocks()[i];
        switch (block.kind) {
        case FlowBlock::Kind::Paragraph: {
            // A composed row of several parts: each at its tab stop from the left margin, as
            // the DOCX has it; a line with pictures as high as they are (an exact one cut them).
            const bool placed = block.placedRuns();
            QString stops;
            if (placed)
                for (const FlowStop& stop : tabStops(block, setup.left))
                    stops += (stop.align == ReportAlign::Centre  ? QStringLiteral("\\tqc")
                              : stop.align == ReportAlign::Right ? QStringLiteral("\\tqr")
                                                                 : QString()) +
                             QStringLiteral("\\tx%1").arg(qRound(stop.at));
            body += QStringLiteral("\\pard\\plain%1%2\\sl%3%4\\slmult0%5 ")
                        .arg(placed ? QString() : alignment(block.runs.front().style.align))
                        .arg(block.spaceBefore > 0
                                 ? QStringLiteral("\\sb%1").arg(qRound(block.spaceBefore))
                                 : QString())
                        .arg(block.holdsPictures() ? QString() : QStringLiteral("-"))
                        .arg(qRound(ReportDocument::lineHeight(block.pitchPoints())))
                        .arg(stops);
            for (const FlowRun& run : block.runs) {
                if (placed && tabbed(run, setup.left)) body += QStringLiteral("\\tab ");
                body +=
                    run.picture >= 0 ? picture(run.picture) : runRtf(fonts, run.style, run.text);
            }
            body += QStringLiteral("\\par\n");
            break;
        }
        case FlowBlock::Kind::Picture:
            body += QStringLiteral("\\pard\\plain\\qc ") + picture(block.picture) +
                    QStringLiteral("\\par\n");
            break;
        case FlowBlock::Kind::Table:
            appendTableRtf(body, fonts, tables()[static_cast<std::size_t>(block.table)], picture,
                           !nextBlock(i) || nextBlock(i)->kind == FlowBlock::Kind::Table ||
                               nextBlock(i)->kind == FlowBlock::Kind::SectionEnd,
                           tableKeepsWithNext(nextBlock(i)));
            break;
        case FlowBlock::Kind::PageBreak:
            body += PageBreakRtf;
            break;
        case FlowBlock::Kind::Lines: {
            // Line shapes anchored to the page, in a paragraph a point high; lines that follow a
            // table stand from their paragraph (see FlowBlock::flowTop).
            const double shift = block.flowTop      ? linesFlowShift(block)
                                 : block.sectionTop ? *block.sectionTop - setup.top
                                                    : 0;
            const QString vertical =
                QLatin1String(block.flowTop ? "\\shpbypara" : "\\shpbypage\\shpbyignore");
            body += QStringLiteral("\\pard\\plain\\sl-20\\slmult0 ");
            for (const QLineF& l : block.lines) {
                const QLineF at = l.translated(0, shift);
                body += QStringLiteral("{\\shp{\\*\\shpinst\\shpleft%1\\shptop%2\\shpright%3"
                                       "\\shpbottom%4\\shpfhdr0\\shpbxpage\\shpbxignore"
                                       "%7\\shpwr3\\shpwrk0\\shpfblwtxt0"
                                       "\\shpz0{\\sp{\\sn shapeType}{\\sv 20}}"
                                       "{\\sp{\\sn fFlipH}{\\sv %5}}{\\sp{\\sn fFlipV}{\\sv %6}}"
                                       "{\\sp{\\sn lineColor}{\\sv 0}}"
                                       "{\\sp{\\sn lineWidth}{\\sv 9525}}}}")
                            .arg(qRound(std::min(at.x1(), at.x2())))
                            .arg(qRound(std::min(at.y1(), at.y2())))
                            .arg(qRound(std::max(at.x1(), at.x2())))
                            .arg(qRound(std::max(at.y1(), at.y2())))
                            .arg(at.x2() < at.x1() ? 1 : 0)
                            .arg(at.y2() < at.y1() ? 1 : 0)
                            .arg(vertical);
            }
            body += QStringLiteral("\\par\n");
            break;
        }
        case FlowBlock::Kind::SectionEnd:
            body += QStringLiteral("\\sect") + sectionFormat(setup, block.next) +
                    headerFooter(block.next);
            break;
        }
    }

    // The last page's mark in the body's last paragraph: a paragraph of its own could take a
    // page.
    if (setup.pageNumber && setup.pageNumber->label.contains(QStringLiteral("%l"))) {
        const qsizetype last = body.lastIndexOf(QStringLiteral("\\par\n"));
        const QString mark =
            QStringLiteral("{\\*\\bkmkstart %1}{\\*\\bkmkend %1}").arg(LastPageBookmark);
        if (last >= 0)
            body.insert(last, mark);
        else
            body += mark;
    }
    FlowMargins first = lastSection();
    for (const FlowBlock& block : blocks())
        if (block.kind == FlowBlock::Kind::SectionEnd) {
            first = block.ending;
            break;
        }
    QString x =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\n") +
        fonts.table() + QStringLiteral("\n{\\colortbl;\\red0\\green0\\blue0;}\n") +
        QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\\deftab720\n")
            .arg(n(ReportDocument::PageWidth), n(ReportDocument::PageHeight), n(setup.left),
                 n(setup.right), n(setup.top), n(setup.bottom)) +
        sectionFormat(setup, first) + headerFooter(first);
    // The body (tens of megabytes for long tables) is copied once, and made bytes in place.
    x.reserve(x.size() + body.size() + 2);
    x += body;
    body = QString();
    x += QStringLiteral("}\n");
    return std::move(x).toLatin1();
}

std::optional<QString> rtfDocumentProblem(const QByteArray& rtf) {
    if (!rtf.startsWith("{\\rtf")) return QStringLiteral("文档不以{\\rtf开头");
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf[i]);
        if (byte >= 0x80 || (byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t'))
            return QStringLiteral("第%1字节不是文本字符（0x%2）")
                .arg(i)
                .arg(uint(byte), 2, 16, QLatin1Char('0'));
        if (depth == 0 && i > 0 && !QByteArrayView(" \r\n\t").contains(rtf[i]))
            return QStringLiteral("文档结束后第%1字节还有内容").arg(i);
        const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        if (byte == '\\' && (next == '{' || next == '}' || next == '\\'))
            ++i; // an escaped brace or backslash is text
        else if (byte == '{')
            ++depth;
        else if (byte == '}')
            --depth;
    }
    if (depth != 0) return QStringLiteral("文档的花括号不成对（少%1个“}”）").arg(depth);
    return std::nullopt;
}

std::optional<QString> RtfWriter::save(const QString& path, const DocumentPageSetup& setup) {
    const QByteArray rtf = document(setup);
    // A document that would not open is a failed export: the target is not touched.
    if (const auto problem = rtfDocumentProblem(rtf))
        return QStringLiteral("文档 %1 没有写成：生成的文档有误（%2）")
            .arg(QDir::toNativeSeparators(path), *problem);
    if (const auto failure = writeFileSafely(path, rtf)) return failure->text();
    return std::nullopt;
}

} // namespace vrt
