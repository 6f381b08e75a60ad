// The recent-file list: the four files opened last, newest first, kept in the per-user store
// (section "RFilelist": the slot of the newest entry in "FirstFile", the paths in "File0" to
// "File3").
#pragma once

#include <QSettings>
#include <QStringList>

namespace vrt {

class RecentFiles {
public:
    static constexpr int Size = 4;
    static constexpr int NotListed = 5;

    explicit RecentFiles(QSettings& store) : store_(store) {}

    // The listed paths, newest first, up to the first empty slot.
    QStringList entries() const;
    // The position (0 newest) at which the path is listed, exactly as written, or NotListed.
    int FindRecentFile(const QString& path) const;
    // The path becomes the newest entry; the oldest of four is dropped. An empty path does
    // nothing.
    void AddRecentFile(const QString& path);
    // The entry at the position becomes the newest; those before it move down one place.
    void moveToFront(int position);
    // Takes the entry at the position out of the list; the others keep their order.
    void remove(int position);
    // An opened path: moved to the front when listed, else added as the newest.
    void noteOpened(const QString& path);

private:
    void write(const QStringList& paths);
    QSettings& store_;
};

} // namespace vrt
