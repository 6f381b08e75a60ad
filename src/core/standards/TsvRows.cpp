// Reading the program's own tab-separated data files.
#include "core/standards/TsvRows.h"

#include <algorithm>
#include <stdexcept>

namespace vrt {

void failTsvLine(const QString& dataName, int line, const QString& what) {
    throw std::runtime_error(
        QStringLiteral("%1, line %2: %3").arg(dataName).arg(line).arg(what).toStdString());
}

void forEachTsvRow(QStringView tsv, const QStringList& columns, const QString& dataName,
                   const std::function<void(const QList<QStringView>& fields, int line)>& row,
                   qsizetype requiredColumns) {
    if (tsv.startsWith(QChar(0xFEFF))) tsv = tsv.sliced(1);
    bool headerSeen = false;
    qsizetype width = columns.size();
    const qsizetype fewest = requiredColumns > 0 ? requiredColumns : columns.size();
    int lineNumber = 0;
    for (QStringView line : tsv.split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (!headerSeen) {
            if (fields.size() < fewest || fields.size() > columns.size() ||
                !std::equal(fields.begin(), fields.end(), columns.begin()))
                failTsvLine(
                    dataName, lineNumber,
                    QStringLiteral("the header must name the columns %1").arg(columns.join(u' ')));
            headerSeen = true;
            width = fields.size();
            continue;
        }
        if (fields.size() != width)
            failTsvLine(dataName, lineNumber,
                        QStringLiteral("%1 fields where %2 are expected")
                            .arg(static_cast<int>(fields.size()))
                            .arg(static_cast<int>(width)));
        row(fields, lineNumber);
    }
    if (!headerSeen)
        throw std::runtime_error(QStringLiteral("%1: no header line").arg(dataName).toStdString());
}

} // namespace vrt
