// The catalogue of test standards offered by the standard selection and new-test dialogs, read
// from the data file compiled into the library, with the lookups between list positions and codes.
#pragma once

#include "core/family/FamilyId.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

namespace vrt {

// Indices into StandardEntry::boxes: the dialog's boxes 13 to 30 in box order.
namespace StandardBox {
inline constexpr int Hold = 0;          // box 13, minutes
inline constexpr int CheckInterval = 1; // box 14, minutes
inline constexpr int CheckCount = 2;    // box 15
inline constexpr int Stability = 3;     // box 16: a settlement in mm, "收敛" or "不判稳"
inline constexpr int FirstLoad = 4;     // boxes 17 to 22: loading intervals 1 to 6
inline constexpr int FirstUnload = 10;  // boxes 23 to 28: unloading intervals 1 to 6
inline constexpr int Load7 = 16;        // box 29
inline constexpr int Unload7 = 17;      // box 30
} // namespace StandardBox

struct StandardEntry {
    FamilyId group{}; // the family whose list holds it
    int position = 0;
    QString listText;        // exactly as shown, blanks included
    QString newTestListText; // the new-test dialog's text (usually the same)
    bool inNewTestList = true;
    int StandardCode = 0;
    int TestTypeCode = 0;
    // The texts of the dialog's boxes 13 to 30 in box order: hold, check interval, check count,
    // stability, loading 1..6, unloading 1..6, loading 7, unloading 7 (boxes 13..28, 29, 30).
    std::array<QString, 18> boxes;
    // The text the new-test dialog puts into its level-count box ("分级数") when this entry is
    // chosen there; empty when the entry leaves that box alone.
    QString newTestLevelCount;

    // Reading interval k (0 to 6) after a loading or an unloading step, as the box shows it.
    const QString& loadInterval(int k) const;
    const QString& unloadInterval(int k) const;
};

class StandardCatalogue {
public:
    // The data compiled into the library, parsed on first use. Throws as parse() does, so a
    // broken data file stops the program at start-up instead of leaving the lists empty.
    static const StandardCatalogue& shipped();
    // Reads the tab-separated catalogue (a header line, then one line per standard; lines
    // starting with '#' and blank lines are skipped). Throws std::runtime_error naming the
    // first bad line.
    static StandardCatalogue parse(QStringView tsv);

    // The standards of a family's group in list order (positions 0..n-1), without the custom entry.
    // `newTestList`: the new-test dialog's list, which leaves out the newest standards.
    std::vector<const StandardEntry*> entries(FamilyId g, bool newTestList = false) const;
    // Their list texts, in the same order.
    QStringList listTexts(FamilyId g, bool newTestList = false) const;
    // The custom entry's position: the number of standards of the group's list.
    int customPosition(FamilyId g, bool newTestList = false) const;
    // nullptr for the custom entry and for a position out of range.
    const StandardEntry* entry(FamilyId g, int position, bool newTestList = false) const;
    // The selector: the position of `code` in the group's list; the custom position for code 9
    // and codes of 90000 and above; position 0 for a code the group does not list (signed:
    // 89999 and negative codes are not custom).
    int positionOf(FamilyId g, int code, bool newTestList = false) const;
    // The standard of a code in whichever group lists it; nullptr when none does.
    const StandardEntry* findCode(int code) const;
    // Every standard, group after group in FamilyId order and in list order within a group.
    const std::vector<StandardEntry>& all() const { return entries_; }

private:
    const std::vector<int>& list(FamilyId g, bool newTestList) const;

    std::vector<StandardEntry> entries_;
    std::array<std::vector<int>, FamilyCount> lists_;        // indices into entries_
    std::array<std::vector<int>, FamilyCount> newTestLists_; // indices into entries_
};

} // namespace vrt
