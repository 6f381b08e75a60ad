// Writing the open vertical test to its data file: the layout the file name calls for, the
// number of records, the header rows set at save, the records themselves, and Save and Save As
// with their questions. Every file is written to a temporary file beside it and renamed over
// it, so a failed write leaves the old file whole.
#pragma once

#include "core/app/CommandResult.h"
#include "core/files/DataFileFormats.h"
#include "core/platform/Asker.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace vrt {

struct Session;
struct SessionParts;

// The kinds of data file a save writes: those with a writer in the table of formats.
using SaveLayout = DataFileKind;

// The kind of ordinary test's file a name calls for (its writer in the table of formats): its
// extension in any letter case, as the open takes it; none for any other name.
std::optional<SaveLayout> saveLayoutOf(const QString& path);
// The extension written for a kind (".vrt", ".vmk", ".vhn").
QString saveExtension(SaveLayout layout);

// The last row written: the largest of the reading, load-settlement and raw counts, at least
// 73, and never short of a header row in use (the long project name's rows, the T1 and T2
// rows). Rows 0 to it become records 1 to it + 1.
int lastSavedRow(const SessionParts& s);

// Rows 0 to `lastRow` of the test as records of the layout. The ".vhn" integer fields of a test
// read from a ".vhn" file keep the file's whole number where the value is still its single.
QByteArray recordBytes(const SessionParts& s, SaveLayout layout, int lastRow);

// What a ".vhn" file makes of the load, load-settlement load and raw load of rows 0 to `lastRow`:
// the refusal when one has no 32-bit whole number (not a number, infinite, beyond +-2^31), else
// a note when loads with a fraction are rounded to whole numbers; both empty when every value
// is written as held.
struct WholeNumberCheck {
    QString refusal;
    QString note;
};
WholeNumberCheck checkWholeNumbers(const SessionParts& s, int lastRow);

// Before a modified test is left (another file opened or imported, the program closed): asks
// "文件没有保存！保存否？" with Yes, No and Cancel. True when the caller may go on: the test was
// not modified, the answer was No, or it was Yes and `save` succeeded.
bool saveBeforeLeaving(const SessionParts& s, Asker& asker, const std::function<bool()>& save);

// Asks "该文件已经存在！覆盖它？" (Yes or No, No preferred) before a file that holds data, or one
// that is no readable file, is replaced; true when the write may go on. Checking creates nothing.
bool confirmOverwrite(Asker& asker, const QString& path, Icon icon);

// Sets the header rows a save writes: HeaderItem::SpareZero "0", HeaderItem::SavedReadingCount the
// reading count, HeaderItem::StandardCode the standard code, HeaderItem::LoadAxisStep and
// HeaderItem::SettlementAxisStep the axis steps when they are the engineer's (a point as decimal
// separator).
void setSaveHeaderRows(Session& s);

// Writes the test to `path` in the layout its name calls for (a test of a family's own file: in
// that file's layout). Returns the reason when nothing was written; on success the test is no
// longer modified and carries the path, and `note` (when given) says what the engineer should
// know of the file written (loads rounded for a ".vhn" file, what the kind of file has no place
// for (partsLeftOutBySave), the family's own note), or is empty.
std::optional<QString> saveTestAs(Session& s, const QString& path, QString* note = nullptr);

// The name a test is saved under: one without an extension takes the extension of the test's own
// layout, as "另存为" gives it.
QString withOwnExtension(const Session& s, const QString& path);

// The filter entry Save As starts on: the test's own layout (1 ".vhn", 2 ".vmk", 3 ".vrt"),
// 4 for horizontal and 5 for self-balanced tests.
int saveAsFilterIndex(const SessionParts& s);

// Save and Save As change the test (its path, its modified state) and the caption when the file
// was written; a failure changes nothing and tells why; a cancelled dialog or question neither.
// Save: to the test's own file; an untitled test goes through Save As. Both ask, before the file
// is written, whether to save without what its kind has no place for.
CommandResult FileSave(Session& s, Asker& asker);
// Save As: asks for the file name (the extension of the layout appended when missing), then,
// when the kind of file has no place for part of the test, whether to save without it.
CommandResult FileSaveAs(Session& s, Asker& asker);

} // namespace vrt
