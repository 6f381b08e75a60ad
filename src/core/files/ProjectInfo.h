// The project information dialog without its window: what it shows of the test header, the
// last entries it recalls, and what "确 定" stores.
#pragma once

#include "core/app/CommandResult.h"
#include "core/family/FamilyId.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace vrt {

struct Session;
struct SessionParts;
struct StoredTest;
class Asker;

// The layout of the dialog: the family's own (horizontal tests), else the layout of the test's
// header items (anchors by standard or family, piles in kN, plates in kPa).
HeaderLayout projectInfoLayout(const StoredTest& test);

// The rows of the dialog, top to bottom.
enum InfoRow { NameRow, DateRow, SerialRow, NumberRow, SizeRow, LengthRow, InfoRowCount };

// A row as the dialog labels it for the test, the way its messages name it: "桩径(mm)",
// "试验日期" for an anchor's date, "上下表距" for a horizontal test's third row.
QString projectInfoRowName(const StoredTest& test, InfoRow row);

struct ProjectInfoEntries {
    std::array<QString, InfoRowCount> rows;
    // Free length L (mm), elastic modulus E and section area A of the tendon, for the
    // cyclic anchor standards only (the tendon items).
    std::array<QString, 3> prestress;
    bool operator==(const ProjectInfoEntries&) const = default;
};

struct ProjectInfoForm {
    HeaderLayout layout = HeaderLayout::Pile;
    std::array<QString, InfoRowCount> captions;
    bool lengthEditable = true; // the plate area is shown, not edited
    bool prestressShown = false;
    ProjectInfoEntries entries;
};

// The dialog as it opens on the test; changes nothing. A test without a date proposes `today`.
ProjectInfoForm loadProjectInfo(const SessionParts& s, const QDate& today);

// "上次信息": the six rows from their last entries in the settings; the prestress boxes stay.
ProjectInfoEntries lastProjectInfo(const SessionParts& s, const ProjectInfoEntries& current);

// The jack and sensor dialog of transferred data, shown after the engineer agreed to enter them.
using JackDialog = std::function<void(Session&)>;

struct ProjectInfoOutcome {
    CommandResult result;
    bool stayOpen = false; // an entry was refused: the dialog stays with it as typed
    int focusRow = -1;     // the row to put the focus on when the dialog stays, or -1
    int focusPrestress = -1;
};

// "确 定" on the entries as they stand, `loaded` being what the dialog opened with: the header
// items, the long-name rows, the last entries in the settings file at `settingsPath`, and for
// readings just transferred the question whether to enter their jack and sensor data now. A
// confirmation that changes no stored value marks nothing and takes no undo step.
ProjectInfoOutcome confirmProjectInfo(Session& s, const ProjectInfoEntries& entries,
                                      const ProjectInfoEntries& loaded, Asker& asker,
                                      const QString& settingsPath, const JackDialog& jackDialog);

} // namespace vrt
