// The recent-file list: the four data files last opened or saved under a name, newest first,
// kept in the per-user store as a ring of four slots (section "RFilelist": the slot of the
// newest entry in "FirstFile", the paths in "File0" to "File3"; the entries follow the newest
// slot by slot, after 3 comes 0).
#pragma once

#include <QSettings>
#include <QStringList>

namespace vrt {

// The path absolute, from the current folder, without "." and ".." parts or doubled separators;
// the empty text stays empty.
QString absoluteCleanPath(const QString& path);

class RecentFiles {
public:
    static constexpr int Size = 4;
    static constexpr int NotListed = 5;

    explicit RecentFiles(QSettings& store) : store_(store) {}

    // The listed paths, newest first, up to the first empty slot.
    QStringList entries() const;
    // The position (0 newest) at which the path is listed, exactly as written, or NotListed.
    int FindRecentFile(const QString& path) const;
    // The path takes the slot before the newest and becomes the newest entry: an empty slot
    // while the ring is not full, else the oldest entry's, which is dropped. A path of blanks
    // does nothing. There is no search for the same path: callers look it up first.
    void AddRecentFile(const QString& path);
    // The entry at the position (1 to 3) becomes the newest; those before it move down one
    // place, those after it stay. The oldest of a full ring only moves the newest slot.
    void moveToFront(int position);
    // Takes the entry at the position out of the list; the later entries move up, so the
    // ring has no gap that would hide them.
    void remove(int position);
    // An opened path, made absolute and clean (a list written as typed would lose its entries
    // when the program is started from another folder): moved to the front when listed, else
    // added as the newest; an entry of the same file as it was typed gives way to it.
    void noteOpened(const QString& path);

private:
    int firstSlot() const;
    QString slotPath(int slot) const;
    void setSlotPath(int slot, const QString& path);
    QSettings& store_;
};

} // namespace vrt
