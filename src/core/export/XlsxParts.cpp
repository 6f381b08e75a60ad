// The parts of the one-sheet workbook as SpreadsheetML: the sheet's cells appended as they come,
// the styles and shared strings made from what the cells used.
#include "core/export/XlsxParts.h"

#include <charconv>

namespace vrt {

namespace {

const char* const XmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const RelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The first number format of the workbook's own; those below are built in.
constexpr int FirstOwnNumberFormat = 164;

void appendInt(QByteArray& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendEscaped(QByteArray& out, const QString& text) {
    out += text.toHtmlEscaped().toUtf8();
}

QByteArray contentTypes() {
    return QByteArray(XmlHead) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
           "ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/"
           ">"
           "<Override PartName=\"/xl/sharedStrings.xml\" "
           "ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
           "</Types>";
}

QByteArray packageRelationships() {
    return QByteArray(XmlHead) +
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "officeDocument\" Target=\"xl/workbook.xml\"/>"
           "</Relationships>";
}

QByteArray workbookRelationships() {
    const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return QByteArray(XmlHead) +
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" +
           type +
           "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
           type + "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId3\" Type=\"" + type +
           "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
}

QByteArray workbookXml(const QString& sheetName) {
    QByteArray out = QByteArray(XmlHead) + "<workbook xmlns=\"" + MainNamespace + "\" xmlns:r=\"" +
                     RelationshipNamespace +
                     "\"><bookViews><workbookView/></bookViews><sheets><sheet name=\"";
    appendEscaped(out, sheetName);
    out += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    return out;
}

} // namespace

QByteArray xlsxCellName(int row, int column) {
    char letters[8];
    int n = 0;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters[n++] = char('A' + (c - 1) % 26);
    QByteArray name;
    while (n > 0) name += letters[--n];
    appendInt(name, row + 1);
    return name;
}

XlsxParts::XlsxParts() {
    sheet_.reserve(1 << 20);
}

void XlsxParts::startRow(int row) {
    if (row_ >= 0) sheet_ += "</row>";
    row_ = row;
    rows_ = std::max(rows_, row + 1);
    sheet_ += "<row r=\"";
    appendInt(sheet_, row + 1);
    sheet_ += "\">";
}

int XlsxParts::styleIndex(const XlsxCellStyle& style) {
    if (!style.white && !style.framed && !style.wrapped && !style.centred &&
        style.numberFormat.isEmpty())
        return 0;
    const auto [it, added] = styles_.emplace(style, int(styles_.size()) + 1);
    if (added) styleOrder_.push_back(&it->first);
    return it->second;
}

void XlsxParts::cellStart(int column, const XlsxCellStyle& style) {
    sheet_ += "<c r=\"";
    sheet_ += xlsxCellName(row_, column);
    sheet_ += '"';
    if (const int s = styleIndex(style)) {
        sheet_ += " s=\"";
        appendInt(sheet_, s);
        sheet_ += '"';
    }
}

void XlsxParts::number(int column, double value, const XlsxCellStyle& style) {
    cellStart(column, style);
    sheet_ += "><v>";
    // The shortest text that reads back as the same double: 8.37, never 8.369999999999999.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    sheet_.append(digits, end - digits);
    sheet_ += "</v></c>";
}

void XlsxParts::text(int column, const QString& text, const XlsxCellStyle& style) {
    auto it = stringIndex_.constFind(text);
    if (it == stringIndex_.constEnd()) {
        it = stringIndex_.insert(text, int(strings_.size()));
        strings_.push_back(text);
    }
    ++stringUses_;
    cellStart(column, style);
    sheet_ += " t=\"s\"><v>";
    appendInt(sheet_, it.value());
    sheet_ += "</v></c>";
}

void XlsxParts::blank(int column, const XlsxCellStyle& style) {
    cellStart(column, style);
    sheet_ += "/>";
}

void XlsxParts::merge(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    merges_ += "<mergeCell ref=\"" + xlsxCellName(firstRow, firstColumn) + ':' +
               xlsxCellName(lastRow, lastColumn) + "\"/>";
    ++mergeCount_;
}

void XlsxParts::columnWidths(std::vector<double> widths) {
    widths_ = std::move(widths);
}

QByteArray XlsxParts::stylesXml() const {
    std::map<QString, int> formats;
    for (const XlsxCellStyle* s : styleOrder_)
        if (!s->numberFormat.isEmpty())
            formats.emplace(s->numberFormat, FirstOwnNumberFormat + int(formats.size()));
    QByteArray out = QByteArray(XmlHead) + "<styleSheet xmlns=\"" + MainNamespace + "\">";
    if (!formats.empty()) {
        out += "<numFmts count=\"" + QByteArray::number(qsizetype(formats.size())) + "\">";
        for (const auto& [code, id] : formats) {
            out += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"";
            appendEscaped(out, code);
            out += "\"/>";
        }
        out += "</numFmts>";
    }
    out += "<fonts count=\"1\"><font><sz val=\"11\"/><color rgb=\"FF000000\"/>"
           "<name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           // The two fills every workbook begins with, then the white of titles and first column.
           "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill>"
           "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFFFF\"/>"
           "<bgColor indexed=\"64\"/></patternFill></fill></fills>"
           "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "<border><left style=\"thin\"><color auto=\"1\"/></left>"
           "<right style=\"thin\"><color auto=\"1\"/></right>"
           "<top style=\"thin\"><color auto=\"1\"/></top>"
           "<bottom style=\"thin\"><color auto=\"1\"/></bottom><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"";
    appendInt(out, qsizetype(styleOrder_.size()) + 1);
    out += "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (const XlsxCellStyle* s : styleOrder_) {
        const int format = s->numberFormat.isEmpty() ? 0 : formats.at(s->numberFormat);
        out += "<xf numFmtId=\"" + QByteArray::number(format) + "\" fontId=\"0\" fillId=\"" +
               (s->white ? "2" : "0") + "\" borderId=\"" + (s->framed ? "1" : "0") +
               "\" xfId=\"0\"";
        if (format) out += " applyNumberFormat=\"1\"";
        if (s->white) out += " applyFill=\"1\"";
        if (s->framed) out += " applyBorder=\"1\"";
        if (s->wrapped || s->centred) {
            out += " applyAlignment=\"1\"><alignment";
            if (s->centred) out += " horizontal=\"center\" vertical=\"center\"";
            if (s->wrapped) out += " wrapText=\"1\"";
            out += "/></xf>";
        } else {
            out += "/>";
        }
    }
    out += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           "builtinId=\"0\"/></cellStyles></styleSheet>";
    return out;
}

QByteArray XlsxParts::sharedStringsXml() const {
    QByteArray out = QByteArray(XmlHead) + "<sst xmlns=\"" + MainNamespace + "\" count=\"" +
                     QByteArray::number(stringUses_) + "\" uniqueCount=\"" +
                     QByteArray::number(qsizetype(strings_.size())) + "\">";
    for (const QString& s : strings_) {
        // Blanks at an end are kept only when the text says so.
        const bool blanksAtEnd = !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
        out += blanksAtEnd ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        appendEscaped(out, s);
        out += "</t></si>";
    }
    out += "</sst>";
    return out;
}

std::vector<std::pair<const char*, QByteArray>> XlsxParts::finish(const QString& sheetName,
                                                                  int columns) {
    if (row_ >= 0) sheet_ += "</row>";
    row_ = -1;
    QByteArray sheet = QByteArray(XmlHead) + "<worksheet xmlns=\"" + MainNamespace +
                       "\" xmlns:r=\"" + RelationshipNamespace + "\"><dimension ref=\"";
    sheet += rows_ > 0 && columns > 0
                 ? xlsxCellName(0, 0) + ':' + xlsxCellName(rows_ - 1, columns - 1)
                 : QByteArray("A1");
    sheet += "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
             "<sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!widths_.empty()) {
        sheet += "<cols>";
        for (size_t c = 0; c < widths_.size(); ++c) {
            sheet += "<col min=\"";
            appendInt(sheet, qsizetype(c) + 1);
            sheet += "\" max=\"";
            appendInt(sheet, qsizetype(c) + 1);
            sheet += "\" width=\"";
            char digits[32];
            const auto end = std::to_chars(digits, digits + sizeof digits, widths_[c]).ptr;
            sheet.append(digits, end - digits);
            sheet += "\" customWidth=\"1\"/>";
        }
        sheet += "</cols>";
    }
    sheet += "<sheetData>";
    sheet += sheet_;
    sheet_.clear();
    sheet += "</sheetData>";
    if (mergeCount_ > 0)
        sheet += "<mergeCells count=\"" + QByteArray::number(mergeCount_) + "\">" + merges_ +
                 "</mergeCells>";
    sheet += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
             "header=\"0.3\" footer=\"0.3\"/></worksheet>";
    return {{"[Content_Types].xml", contentTypes()},
            {"_rels/.rels", packageRelationships()},
            {"xl/workbook.xml", workbookXml(sheetName)},
            {"xl/_rels/workbook.xml.rels", workbookRelationships()},
            {"xl/styles.xml", stylesXml()},
            {"xl/sharedStrings.xml", sharedStringsXml()},
            {"xl/worksheets/sheet1.xml", sheet}};
}

} // namespace vrt
