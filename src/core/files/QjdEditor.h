// The jack and sensor parameter file window without its widgets: the list in hand, New, Open,
// the two grids' rows, delete, and storing a record, each change written to the file at once.
#pragma once

#include "core/files/QjdFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vrt {

class Asker;

inline constexpr int QjdCapacity = 3001; // records the window keeps, as the instruments take

// One grid row: its cells 0 to 6 as shown, and the record's position in the list.
struct QjdGridRow {
    QStringList cells;
    int position = 0;
};

class QjdEditor {
public:
    // A file is in hand after New or an Open that read it; only then may records change.
    bool hasFile() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }
    const std::vector<QjdRecord>& records() const { return records_; }

    // "新建": the save dialog, the name "qjd.qjd", a question before an existing file is
    // replaced, then an empty file. True when a new file is in hand.
    bool newFile(Asker& asker);
    // "打开": the open dialog and the whole records of a file ending in "qjd". A part record at
    // the end is told about and kept after the records when the file is written again. True when
    // the file was read.
    bool open(Asker& asker);
    // Opens `path` as "打开" does after its dialog.
    bool openPath(const QString& path, Asker& asker);

    // Rows of the jack grid (Kind 0) and the sensor grid (any other Kind), in file order.
    std::vector<QjdGridRow> jackRows() const { return rows(true); }
    std::vector<QjdGridRow> sensorRows() const { return rows(false); }

    // "删除": asks, removes the record at `position` and rewrites the file. True when removed.
    bool remove(int position, Asker& asker);
    // Stores `record` at `position`, or after the last record when none, and rewrites the
    // file. The reason when it failed; the list is then as the file still holds it.
    std::optional<QString> store(std::optional<int> position, const QjdRecord& record);

private:
    std::vector<QjdGridRow> rows(bool jacks) const;
    // Writes the list and the kept part record; on failure the list goes back to `before`.
    std::optional<QString> rewrite(const std::vector<QjdRecord>& before);

    std::vector<QjdRecord> records_;
    QByteArray trailing_; // a part record found after the whole ones, written back as it was
    QString path_;
};

// Texts of the grids: the general form (at most seven significant digits) and "##0.000##".
QString qjdGeneralText(float value);
QString qjdDecimalText(float value);

} // namespace vrt
