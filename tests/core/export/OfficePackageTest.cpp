// The check a written Word or Excel package passes before its export is called done: a package
// of well-formed parts passes, a part that does not parse or a file that is no zip is named.
#include "core/export/OfficePackage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <zip.h>

using namespace vrt;

namespace {

// Writes the given parts to a zip file, replacing what was at `path`; false when the archive
// cannot be opened, a part cannot be added or the file cannot be written.
bool writePackage(const QString& path,
                  const std::vector<std::pair<const char*, QByteArray>>& parts) {
    int error = 0;
    // Truncating matters because the cases below all write to the same path: parts left from the
    // case before would otherwise still be in the archive.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    for (const auto& [name, bytes] : parts) {
        // The buffer is not copied, and the final 0 leaves it with the caller, so `parts` has to
        // outlive the zip_close below, which reads it.
        zip_source_t* source =
            zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(zip, name, source, 0) < 0) {
            // Drops the archive without writing anything to disk.
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

} // namespace

TEST(OfficePackage, WellFormedPartsPassAndAPartThatDoesNotParseIsNamed) {
    const QByteArray document = "<w:document xmlns:w=\"w\"><w:t>ZH-17</w:t></w:document>";
    // The picture holds a 0x01 byte and an open "<", which would not parse as XML, so the first
    // case passes only if pictures are left out of the parsing. The same 0x01 inside a text must
    // fail, since XML 1.0 does not allow that character. The last case has a mismatched end tag in
    // a part whose name ends in .rels, not .xml.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, QByteArray>> parts;
        const char* namedPart; // null: the package passes
    } cases[] = {
        {"well-formed, a picture is no XML",
         {{"[Content_Types].xml", "<Types/>"},
          {"word/document.xml", document},
          {"word/media/image1.png", QByteArray("\x89PNG\x01<", 6)}},
         nullptr},
        {"a control character in a text",
         {{"[Content_Types].xml", "<Types/>"},
          {"word/document.xml", "<w:document xmlns:w=\"w\"><w:t>ZH-17\x01</w:t></w:document>"}},
         "word/document.xml"},
        {"a part cut short",
         {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData>"}},
         "xl/worksheets/sheet1.xml"},
        {"relationships",
         {{"_rels/.rels", "<Relationships><Relationship></Relationships>"}},
         "_rels/.rels"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("p.zip"));
        ASSERT_TRUE(writePackage(path, c.parts));
        const std::optional<QString> problem = officePackageProblem(path);
        if (!c.namedPart) {
            // The streamed text is evaluated only when the check fails, that is, when `problem`
            // holds a value.
            EXPECT_FALSE(problem) << problem->toStdString();
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->startsWith(QLatin1String(c.namedPart))) << problem->toStdString();
    }

    // Begins with the signature of a zip entry but has no central directory, so looking at the
    // first bytes alone would not be enough to turn it down.
    QFile notZip(dir.filePath(QStringLiteral("half.docx")));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("PK\x03\x04 cut short");
    notZip.close();
    EXPECT_TRUE(officePackageProblem(notZip.fileName()));
}
