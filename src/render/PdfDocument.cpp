// The PDF file's structure: numbered objects, deflated streams, the page tree, the faces as
// Identity-encoded CID fonts with a map back to their characters, and the cross-references.
#include "render/PdfDocument.h"

#include "render/PdfFontProgram.h"

#include <QDateTime>
#include <QImage>
#include <libdeflate.h>

namespace vrt {

namespace {

// Builds the whole file in out_, one complete object after another, noting in offsets_ where each
// begins. A page's drawing gathers in page_ and is written when the page ends, so pictures met
// while drawing can go into out_ at once. Faces wait for finish, because later pages may still add
// glyphs to them. Objects refer to each other by numbers that can be reserved long before they are
// written; finish writes the shared objects last, then the table of offsets.
void appendNumber(QByteArray& out, double value) {
    appendPdfNumber(out, value);
    out.append(' ');
}

// A name as a PDF name token may hold it: letters, digits and a few signs.
QByteArray nameToken(const QByteArray& name) {
    QByteArray token;
    for (char c : name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '+')
            token.append(c);
    // A font name needs at least one character, so a name written wholly in Chinese, say, becomes
    // Face.
    return token.isEmpty() ? QByteArray("Face") : token;
}

// The six capitals that mark the `index`-th subset of the file.
QByteArray subsetTag(int index) {
    QByteArray tag(6, 'A');
    // The index in base 26, last letter first: 0 gives AAAAAA and 27 gives AAAABB. Faces of one
    // file differ in index, so two with the same name still get different font names.
    for (int i = 5; i >= 0 && index > 0; --i, index /= 26) tag[i] = char('A' + index % 26);
    return tag;
}

void appendUtf16Hex(QByteArray& out, char32_t c) {
    const auto hex = [&](unsigned v) {
        static const char digits[] = "0123456789ABCDEF";
        for (int s = 12; s >= 0; s -= 4) out.append(digits[(v >> s) & 15]);
    };
    // Characters past 0xFFFF take a surrogate pair: for 0x1F600 the remainder is 0xF600, which
    // gives D83D and DE00. Glyph numbers come through here too and stay four digits, as the
    // two-byte code range of the map requires.
    if (c >= 0x10000) {
        hex(0xD800 + ((c - 0x10000) >> 10));
        hex(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        hex(unsigned(c));
    }
}

// The map from the file's glyph numbers back to the characters they stand for, in blocks of at
// most a hundred as the format allows.
QByteArray toUnicodeMap(const std::vector<char32_t>& characters) {
    QByteArray map("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    std::vector<std::size_t> named;
    // Glyph 0 is the missing-glyph mark and stands for no character. Glyphs without a known
    // character and lone surrogates, which are not characters, are left out as well.
    for (std::size_t n = 1; n < characters.size(); ++n)
        if (characters[n] != 0 && characters[n] <= 0x10FFFF &&
            !(characters[n] >= 0xD800 && characters[n] < 0xE000))
            named.push_back(n);
    // With 250 named glyphs the blocks hold 100, 100 and 50; with none no block is written.
    for (std::size_t from = 0; from < named.size(); from += 100) {
        const std::size_t to = std::min(named.size(), from + 100);
        map.append(QByteArray::number(qulonglong(to - from)) + " beginbfchar\n");
        for (std::size_t i = from; i < to; ++i) {
            map.append('<');
            appendUtf16Hex(map, char32_t(named[i]));
            map.append("> <");
            appendUtf16Hex(map, characters[named[i]]);
            map.append(">\n");
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    return map;
}

// The key under which a face is kept. Size is not part of it, so one face drawn at several sizes
// is embedded once; the line breaks keep the family and style names from running together into the
// same key.
QString faceIdentity(const QRawFont& font) {
    return font.familyName() + u'\n' + font.styleName() + u'\n' + QString::number(font.weight()) +
           u'\n' + QString::number(int(font.style()));
}

} // namespace

PdfDocument::PdfDocument(const QString& creator) : creator_(creator) {
    out_.reserve(1 << 20);
    // The bytes above 127 in the second line mark the file as binary for programs that would
    // otherwise treat it as text.
    out_.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Numbers 1 to 4 are set aside for the catalog, page tree, resources and properties, so pages
    // can refer to them before they exist. Number 0 is never an object, and the first one reserved
    // is 5.
    offsets_.assign(Info + 1, -1);
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::reserveObject() {
    offsets_.push_back(-1);
    return int(offsets_.size() - 1);
}

void PdfDocument::beginObject(int number) {
    // The offset must be taken before the object's first byte is appended, since the
    // cross-references lead readers to exactly that place.
    offsets_[std::size_t(number)] = out_.size();
    out_.append(QByteArray::number(number) + " 0 obj\n");
}

PdfDocument::Deflater::Deflater() : compressor(libdeflate_alloc_compressor(DeflateLevel)) {}

PdfDocument::Deflater::~Deflater() {
    if (compressor) libdeflate_free_compressor(compressor);
}

// A zlib stream of `data`; empty when the compressor could not be made.
QByteArray PdfDocument::Deflater::deflated(QByteArrayView data) const {
    if (!compressor) return {};
    // The bound is the most the compressor can need for this much data, so the result fits and is
    // then cut to its real size.
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor, std::size_t(data.size()))),
                   Qt::Uninitialized);
    const std::size_t size =
        libdeflate_zlib_compress(compressor, data.constData(), std::size_t(data.size()), out.data(),
                                 std::size_t(out.size()));
    out.truncate(qsizetype(size));
    return out;
}

void PdfDocument::writeStream(int number, const QByteArray& dictionary, QByteArrayView data) {
    const QByteArray packed = deflater_.deflated(data);
    // Even empty data gives a zlib stream with a header and checksum, so an empty result can only
    // mean failure. The object is still written and the failure remembered, which spares the
    // drawing calls an error path.
    if (packed.isEmpty()) deflateFailed_ = true;
    beginObject(number);
    out_.append("<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode" +
                dictionary + " >>\nstream\n");
    out_.append(packed);
    out_.append("\nendstream\nendobj\n");
}

PageSurface& PdfDocument::beginPage(const QSizeF& points, double unitsPerPoint) {
    endPage();
    pagePoints_ = points;
    // Turns device units with y down into points with y up. On a page 842 points high at 10 units
    // a point, y = 0 lands at 842 and y = 100 at 832.
    QByteArray base;
    appendNumber(base, 1 / unitsPerPoint);
    base.append("0 0 ");
    appendNumber(base, -1 / unitsPerPoint);
    base.append("0 ");
    appendNumber(base, points.height());
    base.append("cm\n");
    page_ = std::make_unique<PdfPage>(static_cast<PdfResources&>(*this), base);
    return *page_;
}

void PdfDocument::endPage() {
    // Lets beginPage and finish call this whether or not a page is open.
    if (!page_) return;
    const int content = reserveObject();
    // The text belongs to page_, so it must be written before the page is let go.
    const std::string& drawn = page_->content();
    writeStream(content, {}, QByteArrayView(drawn.data(), qsizetype(drawn.size())));
    page_.reset();
    const int page = reserveObject();
    beginObject(page);
    QByteArray box;
    appendNumber(box, pagePoints_.width());
    appendNumber(box, pagePoints_.height());
    out_.append("<< /Type /Page /Parent " + QByteArray::number(PageTree) + " 0 R /MediaBox [0 0 " +
                box.trimmed() + "] /Resources " + QByteArray::number(Resources) +
                " 0 R /Contents " + QByteArray::number(content) + " 0 R >>\nendobj\n");
    pages_.push_back(page);
}

PdfFace& PdfDocument::face(const QRawFont& font) {
    const QString identity = faceIdentity(font);
    const auto found = faceIndex_.constFind(identity);
    if (found != faceIndex_.cend()) return *faces_[std::size_t(*found)].face;
    // A face without the tables of an OpenType file gives no outlines to embed.
    const bool embeddable = font.isValid() && font.fontTable("head").size() >= 54;
    const QByteArray name = "/F" + QByteArray::number(qulonglong(faces_.size() + 1));
    // The faces are held by pointer so that references handed out stay good when the list grows.
    // Object 0 marks a face that is not embedded; for the others only the number is taken now.
    faces_.push_back(
        {std::make_unique<PdfFace>(font, name, embeddable), embeddable ? reserveObject() : 0});
    faceIndex_.insert(identity, int(faces_.size() - 1));
    return *faces_.back().face;
}

QByteArray PdfDocument::image(const QString& path) {
    const auto found = images_.constFind(path);
    if (found != images_.cend()) return *found;
    const QImage picture(path);
    if (picture.isNull()) {
        // The empty name is remembered, so a file that does not load is not tried again for each
        // use.
        images_.insert(path, {});
        return {};
    }
    const bool alpha = picture.hasAlphaChannel();
    // This format keeps colours not multiplied by their opacity, as a separate mask needs them;
    // premultiplied ones would be darkened twice.
    const QImage rgba = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = rgba.width(), h = rgba.height();
    // Three bytes a pixel with no padding between rows. Widening before multiplying keeps a large
    // picture's size from overflowing an int.
    QByteArray colours(qsizetype(w) * h * 3, Qt::Uninitialized);
    QByteArray opacity(alpha ? qsizetype(w) * h : 0, Qt::Uninitialized);
    char* c = colours.data();
    char* o = opacity.data();
    bool translucent = false;
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgba.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            *c++ = char(qRed(row[x]));
            *c++ = char(qGreen(row[x]));
            *c++ = char(qBlue(row[x]));
            if (alpha) {
                *o++ = char(qAlpha(row[x]));
                translucent = translucent || qAlpha(row[x]) != 255;
            }
        }
    }
    const QByteArray size =
        " /Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h);
    QByteArray dictionary = " /Type /XObject /Subtype /Image" + size + " /BitsPerComponent 8";
    // An alpha channel that is 255 throughout needs no mask.
    if (translucent) {
        const int mask = reserveObject();
        writeStream(mask,
                    " /Type /XObject /Subtype /Image" + size +
                        " /ColorSpace /DeviceGray /BitsPerComponent 8",
                    opacity);
        dictionary += " /SMask " + QByteArray::number(mask) + " 0 R";
    }
    const int object = reserveObject();
    writeStream(object, dictionary + " /ColorSpace /DeviceRGB", colours);
    const QByteArray name = "/Im" + QByteArray::number(qulonglong(imageObjects_.size() + 1));
    imageObjects_.emplace_back(name, object);
    images_.insert(path, name);
    return name;
}

bool PdfDocument::writeFace(const PdfFace& face, int fontObject, int index, QString* error) {
    // The program numbers its glyphs anew: 0 is the missing-glyph mark and the face's glyphs
    // follow in the order given, so the first is 1. This comes before any object is reserved or
    // written, so a refusal adds nothing to the file.
    const std::optional<PdfFontProgram> program = pdfFontProgram(face.face(), face.glyphs());
    if (!program) {
        if (error)
            *error = QStringLiteral("字体“%1”无法嵌入 PDF 文件。").arg(face.face().familyName());
        return false;
    }
    const QByteArray base = subsetTag(index) + '+' + nameToken(program->postScriptName);
    const int cid = reserveObject(), descriptor = reserveObject(), file = reserveObject(),
              map = reserveObject();
    beginObject(fontObject);
    out_.append("<< /Type /Font /Subtype /Type0 /BaseFont /" + base +
                " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cid) +
                " 0 R] /ToUnicode " + QByteArray::number(map) + " 0 R >>\nendobj\n");
    // One list starting at glyph 0, so a width's place is its glyph number. The identity encoding
    // and identity glyph map below rely on the same numbering: a two-byte code on the page is
    // directly a glyph of the embedded program.
    QByteArray widths;
    const std::vector<double>& drawn = face.widths();
    // The pages placed their glyphs by these advances, the missing-glyph mark's included.
    for (double width : drawn) appendNumber(widths, width);
    beginObject(cid);
    out_.append("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + base +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                " /FontDescriptor " +
                QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [0 [" +
                widths.trimmed() + "]] >>\nendobj\n");
    QByteArray figures;
    appendNumber(figures, program->xMin);
    appendNumber(figures, program->yMin);
    appendNumber(figures, program->xMax);
    appendNumber(figures, program->yMax);
    // 4 marks the face as symbolic, since its codes are glyph numbers and not a standard Latin
    // encoding; 1 is fixed pitch and 2 serif. A fixed-pitch serif face gives 7.
    const int flags = 4 | (program->fixedPitch ? 1 : 0) | (program->serif ? 2 : 0);
    QByteArray metrics;
    for (const auto& [key, value] : {std::pair{"/ItalicAngle ", program->italicAngle},
                                     {"/Ascent ", program->ascent},
                                     {"/Descent ", program->descent},
                                     {"/CapHeight ", program->capHeight},
                                     {"/StemV ", double(program->stemV)}}) {
        metrics.append(key);
        appendNumber(metrics, value);
    }
    beginObject(descriptor);
    out_.append("<< /Type /FontDescriptor /FontName /" + base + " /Flags " +
                QByteArray::number(flags) + " /FontBBox [" + figures.trimmed() + "] " + metrics +
                "/FontFile2 " + QByteArray::number(file) + " 0 R >>\nendobj\n");
    // Length1 is the font program's size before deflating, unlike the Length that writeStream
    // adds.
    writeStream(file, " /Length1 " + QByteArray::number(program->trueType.size()),
                program->trueType);
    writeStream(map, {}, toUnicodeMap(program->characters));
    return true;
}

std::optional<QByteArray> PdfDocument::finish(QString* error) {
    // The last page must be closed first: writing it adds to the page list and may be what fails
    // to deflate.
    endPage();
    if (deflateFailed_) {
        if (error) *error = QStringLiteral("PDF 文件的页面无法压缩（内存不足）。");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const FaceEntry& entry = faces_[i];
        // A face drawn as shapes is no font of the file.
        if (entry.object != 0 && !writeFace(*entry.face, entry.object, int(i), error))
            return std::nullopt;
    }
    // The list of fonts and pictures is shared by all pages, so it can only be written once no
    // page can add to it.
    beginObject(Resources);
    out_.append("<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<");
    for (const FaceEntry& entry : faces_)
        if (entry.object != 0)
            out_.append(' ' + entry.face->resourceName() + ' ' + QByteArray::number(entry.object) +
                        " 0 R");
    out_.append(" >> /XObject <<");
    for (const auto& [name, object] : imageObjects_)
        out_.append(' ' + name + ' ' + QByteArray::number(object) + " 0 R");
    out_.append(" >> >>\nendobj\n");
    beginObject(PageTree);
    out_.append("<< /Type /Pages /Count " + QByteArray::number(qulonglong(pages_.size())) +
                " /Kids [");
    for (int page : pages_) out_.append(QByteArray::number(page) + " 0 R ");
    out_.append("] >>\nendobj\n");
    beginObject(Catalog);
    out_.append("<< /Type /Catalog /Pages " + QByteArray::number(PageTree) + " 0 R >>\nendobj\n");
    beginObject(Info);
    QByteArray creator;
    // Only printable ASCII without brackets and backslashes is kept, so the text can stand between
    // brackets without escapes: A(b) becomes Ab.
    for (QChar c : creator_)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'(' && c != u')' && c != u'\\')
            creator.append(char(c.unicode()));
    out_.append(
        "<< /Creator (" + creator + ") /Producer (" + creator + ") /CreationDate (D:" +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
        "Z) >>\nendobj\n");
    // Taken before the table is appended, because the end of the file must state where the table
    // starts.
    const qint64 xref = out_.size();
    out_.append("xref\n0 " + QByteArray::number(qulonglong(offsets_.size())) +
                "\n0000000000 65535 f \n");
    for (std::size_t n = 1; n < offsets_.size(); ++n) {
        if (offsets_[n] < 0) {
            out_.append("0000000000 65535 f \n"); // never written: none refers to it
        } else {
            // Each entry must be exactly 20 bytes, as readers find the one for an object by
            // multiplying: ten digits of offset, five of generation, a letter, two blanks between
            // them, and a blank and line break at the end. Offset 15 becomes 0000000015.
            out_.append(QByteArray::number(offsets_[n]).rightJustified(10, '0'));
            out_.append(" 00000 n \n");
        }
    }
    out_.append("trailer\n<< /Size " + QByteArray::number(qulonglong(offsets_.size())) + " /Root " +
                QByteArray::number(Catalog) + " 0 R /Info " + QByteArray::number(Info) +
                " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    // The bytes are moved out and out_ is left empty while offsets_ keeps its old positions, so
    // one document object makes one file.
    return std::exchange(out_, QByteArray());
}

} // namespace vrt
