// Reading the program's own tab-separated data files: a header line naming the columns, then
// one record a line; blank lines and lines that start with "#" are skipped.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace vrt {

// Stops with std::runtime_error "<dataName>, line <line>: <what>".
[[noreturn]] void failTsvLine(const QString& dataName, int line, const QString& what);

// Calls `row` with the fields and the line number of each record. A header that does not name
// `columns` in order, or a record of another number of fields, stops with its line number;
// data without a header line stops too. With `requiredColumns` above 0 the header may leave
// out the columns after the first `requiredColumns`, and each record has the header's fields.
void forEachTsvRow(QStringView tsv, const QStringList& columns, const QString& dataName,
                   const std::function<void(const QList<QStringView>& fields, int line)>& row,
                   qsizetype requiredColumns = 0);

} // namespace vrt
