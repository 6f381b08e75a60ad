// Header texts that do not decode or hold control characters: the open empties them (the
// screen, the reports and the exports show nothing for them), names them, and keeps the file's
// bytes of each, which every writer of the test's records puts back while the item stays empty.
#pragma once

#include "core/model/StoredTest.h"

#include <QString>

namespace vrt {

// Empties `item` when its field is damaged (HasBadChars of its bytes), keeping the field's bytes
// in test.DamagedHeaderTexts; true when it did. An empty field is never damaged.
bool setAsideDamagedText(StoredTest& test, HeaderItem item);

// Sets aside every damaged header text the screen, the dialogs, the reports or the exports show.
void setAsideDamagedTexts(StoredTest& test);

// Row `row` of the record table as a file holds it: the field of each damaged text of the row
// whose item is still empty (the engineer has not filled it in) as the file held it.
RecordRow savedRecordRow(const StoredTest& test, int row);

// The line of the open's notice naming the damaged header texts, empty when there are none:
// "文件 … 的表头项目“工程名称”、“主机编号”含有无法识别的字符…".
QString damagedHeaderTextsText(const QString& path, const StoredTest& test);

} // namespace vrt
