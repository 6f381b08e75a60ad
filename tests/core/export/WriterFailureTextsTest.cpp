// The failures of the Word and Excel writers are told in the program's words: what libzip, the
// system or a program that does not start report goes into the message by its number, never
// as the library's English text.
#include "core/export/OfficeConverter.h"
#include "core/export/OfficePackage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <zip.h>

using namespace vrt;

namespace {

// The message without the paths it names holds no Latin letter.
void expectProgramsWords(QString text, const QStringList& paths) {
    const QString told = text;
    QStringList longestFirst = paths; // a path may hold another ("/tmp")
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& path : longestFirst) text.remove(QDir::toNativeSeparators(path));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    EXPECT_FALSE(text.contains(latin)) << told.toStdString();
}

TEST(WriterFailureTexts, WhatLibzipReportsIsToldInTheProgramsWords) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xlsx"));
    const QString package = dir.filePath(QStringLiteral("p.zip"));
    // Each error libzip can hold for a package being written, with and without a system error.
    for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code) {
        SCOPED_TRACE(code);
        int opened = 0;
        zip_t* zip = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE, &opened);
        ASSERT_TRUE(zip);
        zip_error_set(zip_get_error(zip), code, 0);
        expectProgramsWords(zipFailureText(zip, target), {QDir::tempPath(), target});
        zip_discard(zip);
    }
    // A package that is no zip, and one that is not there.
    QFile half(package);
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    half.write("PK\x03\x04 cut short");
    half.close();
    for (const QString& path : {package, dir.filePath(QStringLiteral("gone.zip"))}) {
        const auto problem = officePackageProblem(path);
        ASSERT_TRUE(problem);
        expectProgramsWords(*problem, {path});
    }
    // The work folder's own failures when no system error names them.
    expectProgramsWords(workFolderFailureText(target, ENOSPC, {}), {QDir::tempPath(), target});
}

TEST(WriterFailureTexts, AConverterThatDoesNotStartIsToldInTheProgramsWords) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("report.docx"));
    QFile(input).open(QIODevice::WriteOnly);
    const OfficeProgram missing{OfficeProgram::Kind::LibreOffice,
                                dir.filePath(QStringLiteral("no-such-soffice"))};
    const ConversionResult result =
        convertDocument(missing, input, QStringLiteral("doc"), dir.filePath(QStringLiteral("out")),
                        dir.filePath(QStringLiteral("profile")), 5000);
    ASSERT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.failure.startsWith(u"无法启动")) << result.failure.toStdString();
    expectProgramsWords(result.failure, {missing.path});
}

} // namespace
