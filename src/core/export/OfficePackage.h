// The check a written Word or Excel package passes before its export is called done: the zip
// opens again and every XML part of it reads to its end as well-formed XML.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

typedef struct zip zip_t;
typedef struct zip_error zip_error_t;

namespace vrt {

// Nothing when the package at `path` opens and each of its ".xml" and ".rels" parts is
// well-formed; else what is wrong, naming the part and the place ("word/document.xml 第1行第80列：
// ..."), in the program's words.
// `checked` names parts whose XML was checked as it was written: they are not read again.
std::optional<QString> officePackageProblem(const QString& path, const QStringList& checked = {});

// libzip's error number `zipError` (ZIP_ER_...) in the program's words.
QString zipErrorReason(int zipError);

// Why the package for `target` could not be made in the temporary folder, where it is built
// before it replaces anything: "无法在临时文件夹 TEMP 中生成 TARGET：REASON", the reason from the
// system's error number (a full temporary folder is "磁盘已满") or else `otherReason`, which is in
// the program's words as well.
QString workFolderFailureText(const QString& target, int systemError, const QString& otherReason);
// The same for the failure libzip holds for `zip`, or in `error`.
QString zipFailureText(zip_t* zip, const QString& target);
QString zipFailureText(zip_error_t* error, const QString& target);

} // namespace vrt
