// What the main grid lets the user type: the columns that may not be edited, the keys each
// column takes, and the check of a finished value before the grid takes it.
#pragma once

#include "core/tables/RecordEditRules.h"
#include "core/tables/RecordTableColumns.h"

#include <QString>
#include <QStringView>

namespace vrt {

struct SessionParts;

// The table in the grid and how its columns are laid out.
struct EditSheet {
    // The rules of the test's records.
    const RecordEditRules* rules = &ordinaryEditRules();
    int TableView = 0;                  // 1 record, 2 load-settlement, 3 summary
    int RecordLayout = 0;               // 3 adds an oil-pressure column after the load
    int StandardCode = 0;               // a few self-balanced standards have their own layout
    recordtable::RecordColumns columns; // the record view of an ordinary test
};

// The sheet of the open test as the grid shows it now.
EditSheet editSheetOf(const SessionParts& s);

// True when editing the column is refused: the columns the program computes (averages,
// intervals, elapsed minutes and increments).
bool cellEditRefused(const EditSheet& sheet, int col);

inline constexpr int KeyBackspace = 8;
inline constexpr int KeyEnter = 13;

// Not a command's result: a typed key changes no test. The key filter's verdict and the row.
struct KeyOutcome {
    bool accepted = true; // false: the key is dropped without a sound
    int currentRow = 0;   // the grid's current row afterwards
};

// A key typed while a cell of the column is edited. Enter always passes and moves the current
// row one down unless it is the last of `rowCount` rows.
KeyOutcome keyTypedWhileEditing(const EditSheet& sheet, int col, int keyCode, int currentRow,
                                int rowCount);

struct EditVerdict {
    bool accepted = true; // false: the cell stays in editing with the typed text
    int beeps = 0;        // one for each failed numeric test
    QString message;      // why a text is refused: the field and what it takes
};

// The check of a typed number in the column (length and range, as the single it is stored as),
// or nothing for a column whose texts are no numbers checked so. Readings (gauges, the jack
// stroke, displacements) take the same range either side of 0.
std::optional<NumberRule> numberRuleOf(const EditSheet& sheet, int col);

// The column's name in messages: "荷载", "油压", "时间", "位移 2#", "千斤顶行程", ...
QString fieldNameOf(const EditSheet& sheet, int col);

// True for a text that names a number a stored single cannot hold: beyond ±3.4E+38, beyond
// what a double holds, or not finite ("nan", "inf"). Such a value is refused wherever a number
// is taken, never stored as infinity or 0. Any other text, number or not, gives false.
bool isNoFiniteSingle(QStringView text);
// Of those, the texts that name no number at all ("nan", "-NaN"): told as no number, not as too
// large.
bool namesNotANumber(QStringView text);

// What the engineer is told about such a value.
QString noFiniteSingleMessage(QStringView text);

// The finished text of a cell in the column, before the grid takes it. A refused text comes with
// a message naming the field and what it takes.
EditVerdict validateEditedText(const EditSheet& sheet, int col, QStringView text);

// The clock times the time column takes, for messages.
inline const QString ClockTimeRange = QStringLiteral("00:00 至 23:59");

// Whether the column takes a text that comes from elsewhere (a cell of an imported workbook) as
// the finished text of its editor would be taken, but for a number's length, which only typing
// limits: a time column takes clock times and "--:--", a number column numbers in its range as
// the single they are stored as. A column of numbers takes a text that is no number at all
// ("--", a word): storing it keeps the reading as it was. A value no single holds it refuses.
bool takesImportedText(const EditSheet& sheet, int col, QStringView text);

// The range of the column's numbers for a message about `text`: "-9999 至 9999", "不大于
// 99999999", with "；“99999999”保存为 100000000" for a text in range only as typed; empty for a
// column without a number rule.
QString numberRangeOf(const EditSheet& sheet, int col, QStringView text);

} // namespace vrt
