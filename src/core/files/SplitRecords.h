// Writing a run of readings of the open test, chosen by record number, with the test's header
// into a new data file of the test's own record layout; the logic of the "手动分桩" dialog.
#pragma once

#include "core/app/CommandResult.h"
#include "core/model/SessionParts.h"
#include "core/platform/Asker.h"

#include <QByteArray>
#include <QString>

namespace vrt {

// What the split command leaves for the window: besides the command's result (a message, or
// nothing), whether the dialog is due, which only the window can open.
struct SplitCommandOutcome {
    bool showDialog = false;
    CommandResult result;
};

// The command: nothing when the main grid shows no data row (`gridRows` of two or fewer);
// "无数据记录表！" when the test has no readings; else the dialog is due.
SplitCommandOutcome ManualPileSplit(const SessionParts& s, int gridRows);

// The records of the new file holding readings `first` to `last` (record numbers 1 to 3300,
// first below last): the test's rows moved up by first - 1, every header item on its own row
// as the test holds it, HeaderItem::SavedReadingCount the new file's own reading count, the end
// marks after the last reading and no load-settlement rows. Max(73, last - first + 1) records of
// the layout of the test (".vhn" and ".vmk" 267 bytes, ".vrt" 311 bytes), and those up to the last
// row of a long project name. A run of 73 readings or more has no record for its end marks: the
// file ends with its last reading, as many as 31 B counts.
QByteArray splitRecordBytes(const SessionParts& s, int first, int last);

// The dialog "手动分桩" without its window: the two boxes, and "确定" that checks them, asks for
// the file and writes it. The test is only read.
class SplitDialog {
public:
    explicit SplitDialog(const SessionParts& s) : s_(s) {}

    // Not a command's result: what the dialog does with its own boxes and window.
    struct OkOutcome {
        bool close = false;     // the file was written: the dialog closes
        bool focusLast = false; // the record numbers were in the wrong order
        QString written;        // the path written
    };

    // "确定" with the texts of the first-record and last-record boxes, record numbers from 1 to
    // the test's reading count, first below last. Warnings, the file
    // choice and the overwrite question go through `asker`. A refused input, a cancelled
    // choice, a No or a failed write (reported) keep the dialog open; the boxes stay as typed.
    OkOutcome pressOk(const QString& firstText, const QString& lastText, Asker& asker);

    // The name chosen last, offered again by the next file choice.
    const QString& chosenPath() const { return chosen_; }

private:
    const SessionParts s_;
    QString chosen_;
};

} // namespace vrt
