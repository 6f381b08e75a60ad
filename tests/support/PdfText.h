// The text of a PDF as poppler's pdftotext reads it back, whole or page by page or as the words of
// each page with their boxes, for the tests that check what a written report holds; and its
// bytes but for its date.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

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

struct PdfWord {
    QRectF box; // points
    QString text;
};

// The words of each page with their boxes, as poppler reads them; none when pdftotext fails.
inline std::vector<std::vector<PdfWord>> pdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    const QString xhtml = QString::fromUtf8(process.readAllStandardOutput());
    std::vector<std::vector<PdfWord>> pages;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& page : xhtml.split(QStringLiteral("<page ")).mid(1)) {
        pages.emplace_back();
        for (auto m = word.globalMatch(page); m.hasNext();) {
            const auto w = m.next();
            const double x0 = w.captured(1).toDouble(), y0 = w.captured(2).toDouble();
            pages.back().push_back(
                {QRectF(x0, y0, w.captured(3).toDouble() - x0, w.captured(4).toDouble() - y0),
                 w.captured(5)});
        }
    }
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
