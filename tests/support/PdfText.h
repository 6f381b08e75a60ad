// The text of a PDF as poppler's pdftotext reads it back, whole or page by page, for the tests
// that check what a written report holds; and its bytes but for its date.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vrt::pdftext {

struct PdfTextForm {
    bool layout = true;      // columns kept where the page has them
    bool compatible = false; // characters the fonts map to compatibility forms read back usual
};

// The whole text; empty when pdftotext fails.
inline QString pdfText(const QString& pdf, PdfTextForm form = {}) {
    QStringList args;
    if (form.layout) args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    return form.compatible ? text.normalized(QString::NormalizationForm_KC) : text;
}

// The text of each page, in order.
inline QStringList pdfPages(const QString& pdf) {
    QStringList pages = pdfText(pdf).split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The file's bytes without its creation date, for comparing two files written apart.
inline QByteArray undatedBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    const qsizetype from = bytes.indexOf("/CreationDate (");
    const qsizetype to = from < 0 ? -1 : bytes.indexOf(')', from);
    if (to > from) bytes.remove(from, to + 1 - from);
    return bytes;
}

} // namespace vrt::pdftext
