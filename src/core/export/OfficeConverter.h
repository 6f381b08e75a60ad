// The office program that turns our .docx into a ".doc" (and, for checks, a PDF): LibreOffice
// found on the search path or in its usual folders, WPS recognised as well. The conversion runs
// headless with a private profile and a time limit, its arguments passed as a list.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vrt {

struct OfficeProgram {
    enum class Kind { None, LibreOffice, Wps };
    Kind kind = Kind::None;
    QString path;
    // Only LibreOffice converts without a window; WPS has no such mode.
    bool converts() const { return kind == Kind::LibreOffice && !path.isEmpty(); }
};

// Looks through `searchPath` (":"-separated, as PATH) and then the usual install folders for
// "soffice"/"libreoffice", then for WPS ("wps"); `isExecutable` tells whether a path is a
// program (the real file test when empty). Reads nothing else and starts nothing.
OfficeProgram findOfficeProgram(const QString& searchPath,
                                std::function<bool(const QString&)> isExecutable = {});
// The same with the process's PATH.
OfficeProgram findOfficeProgram();

// The arguments of one conversion: headless, private profile in `profileFolder`, the result
// written into `outFolder` under the input's base name with the extension `format` ("doc",
// "pdf").
QStringList conversionArguments(const QString& input, const QString& format,
                                const QString& outFolder, const QString& profileFolder);

// The size of what the conversion has to lay out: the bytes of the package's XML parts,
// unpacked (pictures cost little); the file's size when it is no package.
qint64 documentTextBytes(const QString& docx);
// The time a conversion of a document with `textBytes` of XML is given: two minutes and six
// more for each MB, an hour at most.
int conversionTimeLimitMs(qint64 textBytes);

// Converts `input`; the converted file's path, or why it failed (the program's exit, its
// not finishing within `timeoutMs`, or the missing result), naming the paths. The program runs
// in a session of its own, which is ended as a whole before this returns (on time-out, failure
// or success) or when the program exits meanwhile: nothing it started outlives it, and nothing
// writes into `outFolder` or `profileFolder` afterwards. A conversion takes half a minute and
// more: `waiting`, when given, is called some four times a second while it runs, with the whole
// seconds it has taken so far, so that the caller can show that it is still at work.
struct ConversionResult {
    QString output;
    QString failure;
};
ConversionResult convertDocument(const OfficeProgram& program, const QString& input,
                                 const QString& format, const QString& outFolder,
                                 const QString& profileFolder, int timeoutMs = 120000,
                                 const std::function<void(int seconds)>& waiting = {});

} // namespace vrt
