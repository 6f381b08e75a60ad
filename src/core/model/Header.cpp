// Long project name, header version, channel flags and the instrument's header marks.
#include "core/model/Header.h"

#include "core/model/TestDocument.h"

#include "core/base/GbkText.h"
#include "core/base/VbNumber.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vrt {

namespace {
constexpr int PieceLength = 30;
constexpr int LastHeaderRow = 72;
} // namespace

// The full name is trimmed here because readProjectName joins the pieces as they come.
QString ProjectName(const TestDocument& s) {
    if (s.test.LongProjectName) return s.test.ProjectNameFull.trimmed();
    return headerText(s.test.RecordTable, HeaderItem::ProjectName);
}

bool storeProjectName(TestDocument& s, QStringView entered) {
    const QString name = entered.trimmed().toString();
    RowTable& t = s.test.RecordTable;
    // Piece k of the name goes to row e + k - 1, so the second piece lies in row e + 1. With 10
    // readings e is 73, and a name of 70 characters takes rows 74 and 75 after its first piece.
    const int e = std::max(s.test.ReadingCount, LastHeaderRow + 1);
    // Rounds up: 30 characters make one piece, 31 make two, and an empty name makes none.
    const int pieces = static_cast<int>((name.size() + PieceLength - 1) / PieceLength);
    // Tested before the first write, so that a refused name leaves the earlier one whole.
    if (pieces > 1 && !RowTable::isRow(e + pieces - 1)) return false;

    // Pieces of an earlier long name lie in rows after the header; they go with it.
    if (headerText(t, HeaderItem::LongProjectName) == u"1") {
        // The rows come from the header as texts, so they are held between the end of the header
        // and the end of the table; otherwise a wrong number there would blank C fields of the
        // header. This must run before the new pieces are written, as they may take the same rows.
        const int first = std::max(headerInt(t, HeaderItem::LongNameFirstRow), LastHeaderRow + 1);
        const int last =
            std::min(headerInt(t, HeaderItem::LongNameLastRow), RowTable::RowCount - 1);
        for (int row = first; row <= last; ++row) setHeaderText(t, projectNamePieceItem(row), u"");
    }

    // A short or empty name also clears the long-name items; with the "1" left in place, the next
    // readProjectName would still look for further pieces.
    if (pieces <= 1) {
        s.test.LongProjectName = false;
        s.test.ProjectNameFull.clear();
        s.test.ProjectNameRows = 0;
        setHeaderText(t, HeaderItem::ProjectName, name);
        for (HeaderItem item : {HeaderItem::LongProjectName, HeaderItem::LongNameFirstRow,
                                HeaderItem::LongNameLastRow})
            setHeaderText(t, item, u"");
        return true;
    }
    // The pieces after the first go after the readings, at the earliest after the header rows.
    const int lastRow = e + pieces - 1;
    s.test.LongProjectName = true;
    s.test.ProjectNameFull = name;
    // This is the last row that holds a piece, not a number of rows: 75 in the case of 70
    // characters and 10 readings.
    s.test.ProjectNameRows = lastRow;
    for (int k = 1; k <= pieces; ++k) {
        const ItemPlace piece =
            k == 1 ? placeOf(HeaderItem::ProjectName) : projectNamePieceItem(e + k - 1);
        // The last piece may be shorter: of 70 characters, k = 3 takes the 10 from position 60 on.
        setHeaderText(t, piece, QStringView(name).mid((k - 1) * PieceLength, PieceLength));
    }
    setHeaderText(t, HeaderItem::LongProjectName, u"1");
    setHeaderNumber(t, HeaderItem::LongNameFirstRow, e + 1);
    setHeaderNumber(t, HeaderItem::LongNameLastRow, lastRow);
    return true;
}

void readProjectName(TestDocument& s) {
    const RowTable& t = s.test.RecordTable;
    // The state is reset before the flag is looked at, so a short name leaves nothing of a file
    // read earlier. The two row numbers are kept as read, even when they are out of range.
    s.test.LongProjectName = false;
    s.test.ProjectNameFull.clear();
    s.test.ProjectNameRows = 0;
    s.test.ProjectNameFirstRow = headerInt(t, HeaderItem::LongNameFirstRow);
    s.test.ProjectNameLastRow = headerInt(t, HeaderItem::LongNameLastRow);
    if (headerText(t, HeaderItem::LongProjectName) != u"1") return;
    s.test.LongProjectName = true;
    s.test.ProjectNameFull = headerText(t, HeaderItem::ProjectName);
    // The bounds are clamped to rows of the table, and from row 1 on, since row 0 holds the first
    // piece already taken. When the first row lies past the last, the loop adds nothing and
    // ProjectNameRows stays 0.
    const int first = std::max(s.test.ProjectNameFirstRow, 1);
    const int last = std::min(s.test.ProjectNameLastRow, RowTable::RowCount - 1);
    for (int row = first; row <= last; ++row) {
        // A piece with control characters keeps its readable part, as the name's first piece
        // does (DamagedHeaderTexts), and the open names the project name for it.
        const ItemPlace piece = projectNamePieceItem(row);
        // The readable part is written back to the table before it is appended below, so the
        // joined name and the stored pieces agree.
        if (const auto readable = readableWithoutControls(headerBytes(t, piece))) {
            setHeaderText(s.test.RecordTable, piece, *readable);
            std::vector<HeaderItem>& cleaned = s.test.CleanedHeaderTexts;
            // Several pieces may need cleaning, but the project name is listed once.
            if (std::find(cleaned.begin(), cleaned.end(), HeaderItem::ProjectName) == cleaned.end())
                cleaned.push_back(HeaderItem::ProjectName);
        }
        s.test.ProjectNameFull += headerText(t, piece);
    }
    // Saving must keep the rows that hold the name.
    if (last >= first) s.test.ProjectNameRows = last;
}

namespace {

constexpr QStringView VersionStamp = u"2.0.0ab";

// The items the stamp copies, each with the item it is copied from: the pressure mode, and for
// the regression mode (or a mode that says nothing) its coefficients a and b too.
std::vector<std::pair<HeaderItem, HeaderItem>> stampedCopies(const RowTable& t) {
    std::vector<std::pair<HeaderItem, HeaderItem>> copies{
        {HeaderItem::RawCopyPressureMode, HeaderItem::PressureMode}};
    // A mode that is no number counts like mode 3, so the coefficients are copied along; for any
    // other number the pressure mode alone is copied.
    const auto mode = headerNumber(t, HeaderItem::PressureMode);
    if (!mode || *mode == 3) {
        copies.push_back({HeaderItem::RawCopyRegressionIntercept, HeaderItem::RegressionIntercept});
        copies.push_back({HeaderItem::RawCopyRegressionSlope, HeaderItem::RegressionSlope});
    }
    return copies;
}

} // namespace

void stampHeaderVersion(TestDocument& s) {
    RowTable& t = s.test.RecordTable;
    const QString v = headerText(t, HeaderItem::HeaderVersion);
    // Takes the digits at positions 0, 2 and 4: "2.0.7" gives 207, while the stamp "2.0.0ab" gives
    // 200 and so stays below the limit. A text that is shorter or has no digits there counts as 0.
    int version = 0;
    if (v.size() >= 5 && v[0].isDigit() && v[2].isDigit() && v[4].isDigit())
        version = v[0].digitValue() * 100 + v[2].digitValue() * 10 + v[4].digitValue();
    if (version >= 207) {
        s.test.RawInfoPresent = true;
        return;
    }
    s.test.RawInfoPresent = false;
    // Once stamped, the copies hold the parameters as first transferred: never overwrite them.
    if (v == VersionStamp) return;
    // The copies are made before the version text is set, since that text is what stops a later
    // call from making them again.
    for (const auto& [copy, source] : stampedCopies(t))
        setHeaderText(t, copy, headerText(t, source));
    setHeaderText(t, HeaderItem::HeaderVersion, VersionStamp);
}

// Compares the items that the present pressure mode calls for: unless it is 3 or no number, the
// coefficient copies are not looked at.
bool stampedCopiesComeBack(const RowTable& t) {
    // A blank copy held nothing: the open fills it in as it did the first time.
    for (const auto& [copy, source] : stampedCopies(t))
        if (const QString held = headerText(t, copy);
            !held.isEmpty() && held != headerText(t, source))
            return false;
    return true;
}

bool versionStampComesBack(const RowTable& t) {
    return headerText(t, HeaderItem::HeaderVersion) == VersionStamp && stampedCopiesComeBack(t);
}

void copyPlateAreaBytes(RowTable& table) {
    constexpr ItemPlace area = placeOf(HeaderItem::PlateArea);
    constexpr ItemPlace shown = placeOf(HeaderItem::LengthOrPlateArea);
    // The row comes from the item places but the members ItemA and ItemB are written out below, so
    // the build stops if either item moves to another field.
    static_assert(area.field == Field::B && shown.field == Field::A);
    table[shown.row].ItemA = table[area.row].ItemB;
}

bool hasRawLayout8(const RowTable& table) {
    for (int k = 0; k < 8; ++k) {
        // Both bounds are exclusive, and a blank or unreadable coefficient is passed over: 0 and
        // 20 do not count, 0.5 does. The first match decides.
        const auto v = headerNumber(table, loadCoefficientItem(k));
        if (v && *v > 0 && *v < 20) return true;
    }
    return false;
}

bool isInstrumentFile(const RowTable& table) {
    // Just these three spellings match; one such as "vRT" does not.
    const QString prefix = headerText(table, HeaderItem::InstrumentId).left(3);
    return prefix == u"VRT" || prefix == u"Vrt" || prefix == u"vrt";
}

void loadChannelFlags(TestDocument& s) {
    for (int k = 0; k < 12; ++k)
        s.test.ChannelEnabled[k] =
            ensureHeaderNumber(s.test.RecordTable, gaugeInUseItem(k), u"1") != 0 ? 1 : 0;
}

// Gives back what loadChannelFlags reads, but any number other than 0 in the header, such as 5, is
// written as "1".
void storeChannelFlags(TestDocument& s) {
    for (int k = 0; k < 12; ++k)
        setHeaderTextKeepingPadding(s.test.RecordTable, gaugeInUseItem(k),
                                    s.test.ChannelEnabled[k] ? u"1" : u"0");
}

void copyJackData(RowTable& t) {
    setHeaderText(t, HeaderItem::ReadingOrigin, u"7K2A");
    const std::pair<HeaderItem, HeaderItem> copies[] = {
        {HeaderItem::RawCopyTestDate, HeaderItem::TestDate},
        {HeaderItem::RawCopyTestNumber, HeaderItem::PileOrTestNumber},
        {HeaderItem::RawCopyJackNumber, HeaderItem::JackNumber},
        {HeaderItem::RawCopyJackOutput, HeaderItem::RatedJackOutput},
        {HeaderItem::RawCopyJackPressure, HeaderItem::RatedJackPressure},
        {HeaderItem::RawCopySensorNumber, HeaderItem::SensorNumber},
        {HeaderItem::RawCopySensorRange, HeaderItem::SensorRange},
        {HeaderItem::RawCopySensorSensitivity, HeaderItem::SensorSensitivity},
        {HeaderItem::RawCopyJackCount, HeaderItem::JackCount},
    };
    for (const auto& [copy, source] : copies) setHeaderText(t, copy, headerText(t, source));
    // Kinds 1 and 2 are both copied as "1" and any other number as "3". The SensorKind item itself
    // keeps its 2, so the copy does not tell the two apart.
    const double kind = ensureHeaderNumber(t, HeaderItem::SensorKind, u"1");
    setHeaderText(t, HeaderItem::RawCopySensorKind, kind == 1 || kind == 2 ? u"1" : u"3");
}

void markFreshTransfer(RowTable& t, bool withOilColumn) {
    setHeaderText(t, HeaderItem::ReadingOrigin, u"gg");
    setHeaderText(t, HeaderItem::JackCount, u"1");
    for (HeaderItem item :
         {HeaderItem::PileOrTestNumber, HeaderItem::TestDate, HeaderItem::DiameterOrMaxLoad,
          HeaderItem::LengthOrPlateArea, HeaderItem::JackNumber, HeaderItem::TestName,
          HeaderItem::RatedJackPressure, HeaderItem::RatedJackOutput, HeaderItem::SerialNumber,
          HeaderItem::SensorNumber, HeaderItem::SensorRange, HeaderItem::SensorSensitivity})
        setHeaderText(t, item, u"");
    // With an oil column the raw fields are left as they are.
    if (withOilColumn) return;
    // Runs over the whole table, header rows included, and not just up to the last reading.
    for (int row = 0; row < RowTable::RowCount; ++row) {
        RecordRow& r = t[row];
        r.RawTime = r.Time;
        r.Raw[0] = r.Values[Value::Load];
        // Values 2 to 5 keep their index in Raw, while the load goes to index 0; Raw[1] is not
        // written here.
        for (int k = 2; k <= 5; ++k) r.Raw[k] = r.Values[k];
    }
}

} // namespace vrt
