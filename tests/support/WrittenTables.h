// The tables of a written Word (.docx) or RTF document read back as rows of cell texts, for tests
// that check what the engineer's document holds rather than what the composition handed on.
#pragma once

#include "support/DocxEntries.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace vrt::testsupport {

// Rows of the cells of one table, each cell's text as it reads.
using WrittenTable = std::vector<QStringList>;

// The tables of "word/document.xml" of the .docx at `path`, in document order (a table inside
// another counts as its own).
inline std::vector<WrittenTable> docxTables(const QString& path) {
    std::vector<WrittenTable> tables;
    const QByteArray xml = readDocxEntries(path)[QStringLiteral("word/document.xml")];
    QXmlStreamReader r(xml);
    std::vector<std::size_t> open; // indices of the open tables, innermost last
    QString cell;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (r.isStartElement()) {
            if (name == u"w:tbl") {
                open.push_back(tables.size());
                tables.emplace_back();
            } else if (name == u"w:tr" && !open.empty()) {
                tables[open.back()].emplace_back();
            } else if (name == u"w:tc") {
                cell.clear();
            } else if (name == u"w:t") {
                cell += r.readElementText();
            }
        } else if (r.isEndElement()) {
            if (name == u"w:tbl" && !open.empty()) open.pop_back();
            if (name == u"w:tc" && !open.empty() && !tables[open.back()].empty())
                tables[open.back()].back() << cell;
        }
    }
    return tables;
}

// The text of an RTF run: control words and groups dropped, "\uN?" as its character.
inline QString rtfPlainText(const QString& rtf) {
    static const QRegularExpression word(QStringLiteral("\\\\([a-z]+)(-?\\d+)? ?"));
    QString out;
    for (int i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == u'{' || c == u'}') continue;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i + 1 < rtf.size() && QStringLiteral("\\{}").contains(rtf[i + 1])) {
            out += rtf[++i];
            continue;
        }
        const QRegularExpressionMatch m = word.match(rtf, i, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) continue;
        i += int(m.capturedLength()) - 1;
        if (m.captured(1) == u"u") {
            out += QChar(char16_t(m.captured(2).toInt()));
            if (i + 1 < rtf.size() && rtf[i + 1] == u'?') ++i; // the fallback character
        }
    }
    return out;
}

// The tables of the RTF document at `path`: each row its cells, the rows of one table running on
// (over page breaks) up to the paragraph after it.
inline std::vector<WrittenTable> rtfTables(const QString& path) {
    QFile f(path);
    std::vector<WrittenTable> tables;
    if (!f.open(QIODevice::ReadOnly)) return tables;
    const QString rtf = QString::fromLatin1(f.readAll());
    static const QRegularExpression paragraphHead(QStringLiteral("^\\\\pard\\\\plain\\\\intbl"));
    bool inTable = false;
    for (const QString& line : rtf.split(u'\n')) {
        if (line.startsWith(QStringLiteral("\\trowd"))) {
            if (!inTable) tables.emplace_back();
            inTable = true;
            tables.back().emplace_back();
        } else if (inTable && line.endsWith(QStringLiteral("\\cell"))) {
            QString text = line.left(line.size() - 5);
            text.remove(paragraphHead);
            tables.back().back() << rtfPlainText(text).trimmed();
        } else if (inTable && line.startsWith(QStringLiteral("\\pard")) &&
                   !line.contains(QStringLiteral("\\intbl")) &&
                   !line.contains(QStringLiteral("\\pagebb"))) {
            inTable = false;
        }
    }
    return tables;
}

} // namespace vrt::testsupport
