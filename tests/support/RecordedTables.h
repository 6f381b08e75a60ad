// Reads the tables of a report document back from its recorded calls: each table's settings
// and cell texts between its start and its end, as the printers set them.
#pragma once

#include "core/platform/ReportDocument.h"

#include <QStringList>
#include <optional>
#include <vector>

struct RecordedTable {
    // Settings in call order: code, row, column and value.
    struct Setting {
        int code = 0, row = 0, col = 0;
        QString value;
    };
    std::vector<Setting> settings;

    // The last value set for (code, row, col); nothing when never set.
    std::optional<QString> value(int code, int row, int col) const {
        std::optional<QString> last;
        for (const Setting& s : settings)
            if (s.code == code && s.row == row && s.col == col) last = s.value;
        return last;
    }
    QString cell(int row, int col) const {
        return value(vrt::TableSetting::CellText, row, col).value_or(QString());
    }
};

inline std::vector<RecordedTable> recordedTables(const vrt::ReportDocument& doc) {
    std::vector<RecordedTable> tables;
    bool open = false;
    for (const QString& call : doc.calls()) {
        if (call == QStringLiteral("startTable")) {
            tables.emplace_back();
            open = true;
        } else if (call == QStringLiteral("endTable")) {
            open = false;
        } else if (open && call.startsWith(QStringLiteral("table "))) {
            const QStringList parts = call.split(QLatin1Char(' '));
            const qsizetype quote = call.indexOf(QLatin1Char('"'));
            RecordedTable::Setting s{parts.value(1).toInt(), parts.value(2).toInt(),
                                     parts.value(3).toInt(),
                                     call.mid(quote + 1, call.size() - quote - 2)};
            tables.back().settings.push_back(s);
        }
    }
    return tables;
}

// The text boxes and page breaks of a document, as recorded.
inline QStringList recordedBoxes(const vrt::ReportDocument& doc) {
    QStringList boxes;
    for (const QString& call : doc.calls())
        if (call.startsWith(QStringLiteral("textBox")) ||
            call.startsWith(QStringLiteral("drawPicture")) || call == QStringLiteral("newPage"))
            boxes << call;
    return boxes;
}
