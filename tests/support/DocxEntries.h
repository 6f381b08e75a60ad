// A written .docx read back for tests: its entries by name, and where each picture of the main
// part sits: table, row and cell (from 1) with the bytes of the picture's media part.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <vector>
#include <zip.h>

namespace vrt::testsupport {

inline std::map<QString, QByteArray> readDocxEntries(const QString& path) {
    std::map<QString, QByteArray> parts;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip) return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        QByteArray bytes;
        char buffer[8192];
        zip_int64_t n;
        while (f && (n = zip_fread(f, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
        if (f) zip_fclose(f);
        parts[QString::fromUtf8(name)] = bytes;
    }
    zip_close(zip);
    return parts;
}

// A picture of the main part: where it sits (table 0 when outside any table) and its bytes.
struct DocxPlacedPicture {
    int table = 0, row = 0, cell = 0;
    QByteArray bytes;
};

// Every picture of "word/document.xml" in document order; `parseError` (when given) receives
// the XML reader's complaint, empty when the parts parse.
inline std::vector<DocxPlacedPicture> docxPlacedPictures(const std::map<QString, QByteArray>& parts,
                                                         QString* parseError = nullptr) {
    std::map<QString, QString> targets; // relationship id -> part name
    if (const auto rels = parts.find(QStringLiteral("word/_rels/document.xml.rels"));
        rels != parts.end()) {
        QXmlStreamReader r(rels->second);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement &&
                r.name() == QLatin1String("Relationship"))
                targets[r.attributes().value(QLatin1String("Id")).toString()] =
                    QStringLiteral("word/") +
                    r.attributes().value(QLatin1String("Target")).toString();
    }
    std::vector<DocxPlacedPicture> pictures;
    const auto doc = parts.find(QStringLiteral("word/document.xml"));
    if (doc == parts.end()) return pictures;
    QXmlStreamReader r(doc->second);
    int tables = 0;
    // The open tables, innermost last: their number, row and cell.
    struct Open {
        int table, row, cell;
    };
    std::vector<Open> open;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (r.isStartElement()) {
            if (name == u"w:tbl") open.push_back({++tables, 0, 0});
            if (name == u"w:tr" && !open.empty()) ++open.back().row, open.back().cell = 0;
            if (name == u"w:tc" && !open.empty()) ++open.back().cell;
            if (name == u"a:blip") {
                DocxPlacedPicture p;
                if (!open.empty()) p = {open.back().table, open.back().row, open.back().cell, {}};
                const auto target =
                    targets.find(r.attributes().value(QLatin1String("r:embed")).toString());
                if (target != targets.end())
                    if (const auto media = parts.find(target->second); media != parts.end())
                        p.bytes = media->second;
                pictures.push_back(p);
            }
        } else if (r.isEndElement() && name == u"w:tbl" && !open.empty()) {
            open.pop_back();
        }
    }
    if (parseError) *parseError = r.hasError() ? r.errorString() : QString();
    return pictures;
}

} // namespace vrt::testsupport
