// Repairs an RTF file written for the Western code page whose Chinese text stands in GBK
// escapes: the header is declared for code page 936 and language 2052, and every run of \'hh
// escapes outside the font table becomes \uN? escapes, which need no code page at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vrt {

// The repaired bytes; the font table is copied byte for byte.
QByteArray fixRtfCodePage(const QByteArray& rtf);

// Rewrites the file in place through a temporary file, so that it is either wholly repaired or
// left as it was; nothing when done or nothing to do (a missing or empty file), else why not.
std::optional<QString> fixRtfCodePageFile(const QString& path);

} // namespace vrt
