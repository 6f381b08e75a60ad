// The check a written Word or Excel package passes before its export is called done: the zip
// opens again and every XML part of it reads to its end as well-formed XML.
#pragma once

#include <QString>
#include <optional>

namespace vrt {

// Nothing when the package at `path` opens and each of its ".xml" and ".rels" parts is
// well-formed; else what is wrong, naming the part and the place ("word/document.xml 第1行第80列：
// ..."), in the program's words.
std::optional<QString> officePackageProblem(const QString& path);

} // namespace vrt
