// Opening a data file: the three entries (the open dialog, a path by name, the batch export),
// and the one sequence they share: read, settle the header, name the test, give it its
// defaults and panel, compute its levels. A failed open leaves the open test as it was.
#pragma once

#include "core/files/HeaderPanel.h"
#include "core/files/ReadDoubts.h"

#include <QString>
#include <functional>
#include <memory>

namespace vrt {

struct Session;
struct SessionParts;
class Asker;
class RecentFiles;

// What the open works with: the open test (replaced only when an open succeeds), the user,
// the recent-file list when the program keeps one, and the save command for a modified test
// (true when the test was saved).
struct OpenContext {
    Session& session;
    Asker& asker;
    RecentFiles* recent = nullptr;
    std::function<bool(Session&)> save;
};

enum class OpenOutcome {
    Opened,
    Cancelled,  // the user cancelled a question or the file choice, or refused the rename
    NotFound,   // "当前文件不存在，路径错误！"
    Empty,      // "当前文件为空！": an empty file, or a folder
    Unreadable, // the file cannot be read (the system's reason), or holds no whole record
    TooLong,    // more records than a file of its kind can hold once saved
    Unknown,    // a name that is no data file
};

// What the window shows after an open.
struct OpenReport {
    OpenOutcome outcome = OpenOutcome::Cancelled;
    QString caption;                    // the window caption of the opened test
    HeaderPanel panel;                  // the header panel's texts
    bool askProjectInformation = false; // readings just transferred: the project data are due
    QString notice; // said once the test is shown: a part left out, records unlike the layout
    // Said in the status bar once the test is shown, or after the notice when one is due.
    QString note = {};
};

// The open command: asks to save a modified test, lets the user choose the file, offers to
// rename a ".vrt..bin" file, and opens it.
OpenReport FileOpenDialog(OpenContext& context);
// Opens the file at `path` (a recent file, or the file named on the command line). A path that
// does not exist is reported and taken out of the recent-file list.
OpenReport FileOpenByName(OpenContext& context, const QString& path);
// Opens the batch export's current file (BatchFilePath) and fills its row of the batch results.
OpenReport openBatchFile(OpenContext& context);

// Reads and computes a vertical-test record file into a new session, without asking anything;
// `settings` are the user's options. Returns the outcome and, when opened, the session.
struct ReadOutcome {
    OpenOutcome outcome = OpenOutcome::Empty;
    std::unique_ptr<Session> session;
    HeaderPanel panel;
    QString message; // why the file was not opened, where the outcome's own text does not say it
    QString emptyFileTitle; // an empty file of a kind with a message title of its own: that title
    ReadDoubts doubts;      // opened: what the read found doubtful in the file
    QString note = {};      // opened: what the status bar says about the test as read

    // What the engineer must know about the file, a line each.
    QString notice() const { return doubts.notice(); }
};
// What the open tells of a file it did not open: the read's own message, or the text of its
// outcome ("当前文件不存在，路径错误！", "当前文件为空！", ...); empty when there is nothing to
// tell (opened, cancelled). A path that refuses the file in the open's words takes them here.
QString notOpenedText(const ReadOutcome& read);

// What a new session takes over from the one it replaces: the user's options and the state of
// a running batch export.
void carryOver(const SessionParts& from, Session& to);

// How the file is read: opened in the window (the dialog or by name), composed by a batch export,
// or read for its readings or its curve (the append, the curve comparison), which never become the
// open test themselves.
enum class OpenEntry { Dialog, ByName, Batch, Readings };
// The one way a data file is read: every path receives the test together with its doubts and
// decides on them.
ReadOutcome openRecordFile(const QString& path, const SessionParts& previous, OpenEntry entry);

} // namespace vrt
