// What the kind of data file a save writes has no place for of the open test: the parts it leaves
// out, the question Save As asks before such a save, and the note every save leaves after it.
#pragma once

#include <QString>
#include <QStringList>

namespace vrt {

class Asker;
struct SessionParts;
struct StoredTest;

// The parts of rows 0 to `lastRow` that 267-byte records have no place for, each named as the
// engineer knows it, with how much of it the test holds: the oil pressure, spare value and jack
// stroke of the readings and their raw values ("油压（12 个读数）"), and the texts of field D (the
// date's end, "检测日期“2026-11-20至2026-11-21”的后半部分“至2026-11-21”"). A zero or a blank item
// is no loss, nor the file version, the program's own stamp. `versionStamped`: the open of such a
// file stamps the header version again (vertical tests), which replaces the raw-data window's
// transferred parameters where they differ from the equipment's: that is named.
QStringList partsOldRecordsLeaveOut(const StoredTest& test, int lastRow, bool versionStamped);

// What a save of the test under `path` leaves out of it: for ".vmk" and ".vhn" what 267-byte
// records cannot hold, for ".vmk" a test name its open replaces by the standard's, for ".vmk" and
// ".vrt" the whole numbers of a ".vhn" file that no single holds exactly (loads above 2^24,
// "荷载的精确值（2 个超出单精度数能精确保存的整数，如第 5 行的 16777217 存为 16777216）"); for a
// test kept in its family's own file what the layout it is written in cannot hold (its family
// says). Empty when the file keeps everything, or the name calls for no kind the test is saved as.
QStringList partsLeftOutBySave(const SessionParts& s, const QString& path);

// The question before such a save and the note after it, naming the kind and the parts.
QString leftOutQuestion(const QString& extension, const QStringList& parts);
QString leftOutNote(const QString& extension, const QStringList& parts);

// Before a save under `path` that leaves something out: says what and asks (Yes or No, No
// preferred); true when the save may go on, without a question when nothing is left out.
bool confirmWhatIsLeftOut(const SessionParts& s, Asker& asker, const QString& path);

} // namespace vrt
