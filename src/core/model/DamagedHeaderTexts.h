// Header texts that do not decode or hold control characters: the open empties them (the
// screen, the reports and the exports show nothing for them), names them, and keeps the file's
// bytes of each, which every writer of the test's records puts back while the item stays empty.
#pragma once

#include "core/model/StoredTest.h"

#include <QString>
#include <optional>

namespace vrt {

// Empties `item` when its field is damaged (HasBadChars of its bytes), keeping the field's bytes
// in test.DamagedHeaderTexts; true when it did. An empty field is never damaged.
bool setAsideDamagedText(StoredTest& test, HeaderItem item);

// Sets aside every damaged header text the screen, the dialogs, the reports or the exports show.
void setAsideDamagedTexts(StoredTest& test);

// The texts of a horizontal test's rows (RecordTableSP[row].Text2): row 0 the project name, 1 the
// pile number, 2 the date, 3 and 4 the sizes, 20 and 21 the labels of the chart's marks.
// Puts the text of `field` (the bytes of the file's field that holds it) into row `row`, or, when
// they are damaged, empties the row's text and keeps the bytes; true when it did. A text longer
// than the row's 40 bytes is cut there, and its bytes kept too.
bool takeRowText(StoredTest& test, int row, QByteArrayView field);
// Empties every damaged text of the rows as read from a file of rows, keeping its bytes.
void setAsideDamagedRowTexts(StoredTest& test);
// The bytes a save writes for row `row`'s text: the file's, while the text stays as the open gave
// it (empty for a damaged one, cut for a long one); nothing otherwise (the text as it stands).
std::optional<QByteArray> savedRowText(const StoredTest& test, int row);

// Row `row` of the record table as a file holds it: the field of each damaged text of the row
// whose item is still empty (the engineer has not filled it in) as the file held it.
RecordRow savedRecordRow(const StoredTest& test, int row);

// The line of the open's notice naming the damaged header texts, empty when there are none:
// "文件 … 的表头项目“工程名称”、“主机编号”含有无法识别的字符…".
QString damagedHeaderTextsText(const QString& path, const StoredTest& test);

} // namespace vrt
