// What the tests that hand our documents to LibreOffice share: a GUI application for the chart
// painters, the output of a command-line tool, and the folder that keeps the PDFs for a look.
#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vrt::officetests {

inline void officeTestApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The tool's standard output; empty when it failed or took more than two minutes.
inline QString toolOutput(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// VRT_WORD_PDF_DIR when set (the documents are kept there for a look), else `dir`.
inline QString keptFolder(const QTemporaryDir& dir) {
    const QString keep = qEnvironmentVariable("VRT_WORD_PDF_DIR");
    return keep.isEmpty() ? dir.path() : keep;
}

} // namespace vrt::officetests
