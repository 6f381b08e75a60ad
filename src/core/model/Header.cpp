// Long project name, header version, channel flags and the instrument's header marks.
#include "core/model/Header.h"

#include "core/model/Session.h"

#include "core/base/VbNumber.h"

#include <algorithm>

namespace vrt {

namespace {
constexpr int PieceLength = 30;
constexpr int LastHeaderRow = 72;
} // namespace

QString ProjectName(const Session& s) {
    if (s.test.LongProjectName) return s.test.ProjectNameFull.trimmed();
    return headerText(s.test.RecordTable, 0, Field::C);
}

bool storeProjectName(Session& s, QStringView entered) {
    const QString name = entered.trimmed().toString();
    RowTable& t = s.test.RecordTable;
    const int e = std::max(s.test.ReadingCount, LastHeaderRow + 1);
    const int pieces = static_cast<int>((name.size() + PieceLength - 1) / PieceLength);
    if (pieces > 1 && !RowTable::isRow(e + pieces - 1)) return false;

    // Pieces of an earlier long name lie in rows after the header; they go with it.
    if (headerText(t, 23, Field::E) == u"1") {
        const int first = std::max(headerInt(t, 24, Field::E), LastHeaderRow + 1);
        const int last = std::min(headerInt(t, 25, Field::E), RowTable::RowCount - 1);
        for (int row = first; row <= last; ++row) setHeaderText(t, row, Field::C, u"");
    }

    if (pieces <= 1) {
        s.test.LongProjectName = false;
        s.test.ProjectNameFull.clear();
        s.test.ProjectNameRows = 0;
        setHeaderText(t, 0, Field::C, name);
        for (int row : {23, 24, 25}) setHeaderText(t, row, Field::E, u"");
        return true;
    }
    // The pieces after the first go after the readings, at the earliest after the header rows.
    const int lastRow = e + pieces - 1;
    s.test.LongProjectName = true;
    s.test.ProjectNameFull = name;
    s.test.ProjectNameRows = lastRow;
    for (int k = 1; k <= pieces; ++k) {
        const int row = k == 1 ? 0 : e + k - 1;
        setHeaderText(t, row, Field::C, QStringView(name).mid((k - 1) * PieceLength, PieceLength));
    }
    setHeaderText(t, 23, Field::E, u"1");
    setHeaderNumber(t, 24, Field::E, e + 1);
    setHeaderNumber(t, 25, Field::E, lastRow);
    return true;
}

void readProjectName(Session& s) {
    const RowTable& t = s.test.RecordTable;
    s.test.LongProjectName = false;
    s.test.ProjectNameFull.clear();
    s.test.ProjectNameRows = 0;
    s.test.ProjectNameFirstRow = headerInt(t, 24, Field::E);
    s.test.ProjectNameLastRow = headerInt(t, 25, Field::E);
    if (headerText(t, 23, Field::E) != u"1") return;
    s.test.LongProjectName = true;
    s.test.ProjectNameFull = headerText(t, 0, Field::C);
    const int first = std::max(s.test.ProjectNameFirstRow, 1);
    const int last = std::min(s.test.ProjectNameLastRow, RowTable::RowCount - 1);
    for (int row = first; row <= last; ++row)
        s.test.ProjectNameFull += headerText(t, row, Field::C);
    // Saving must keep the rows that hold the name.
    if (last >= first) s.test.ProjectNameRows = last;
}

void stampHeaderVersion(Session& s) {
    RowTable& t = s.test.RecordTable;
    const QString v = headerText(t, 0, Field::D);
    int version = 0;
    if (v.size() >= 5 && v[0].isDigit() && v[2].isDigit() && v[4].isDigit())
        version = v[0].digitValue() * 100 + v[2].digitValue() * 10 + v[4].digitValue();
    if (version >= 207) {
        s.test.RawInfoPresent = true;
        return;
    }
    s.test.RawInfoPresent = false;
    // Once stamped, the copies hold the parameters as first transferred: never overwrite them.
    if (v == u"2.0.0ab") return;
    const auto mode = headerNumber(t, 13, Field::C);
    setHeaderText(t, 22, Field::E, headerText(t, 13, Field::C));
    if (!mode || *mode == 3) { // regression mode, or a mode that says nothing: keep a and b too
        setHeaderText(t, 29, Field::E, headerText(t, 15, Field::C));
        setHeaderText(t, 30, Field::E, headerText(t, 16, Field::C));
    }
    setHeaderText(t, 0, Field::D, u"2.0.0ab");
}

bool hasRawLayout8(const RowTable& table) {
    for (int row = 14; row <= 21; ++row) {
        const auto v = headerNumber(table, row, Field::E);
        if (v && *v > 0 && *v < 20) return true;
    }
    return false;
}

bool isInstrumentFile(const RowTable& table) {
    const QString prefix = headerText(table, 12, Field::E).left(3);
    return prefix == u"VRT" || prefix == u"Vrt" || prefix == u"vrt";
}

namespace {

// Header item of gauge k (0 to 11).
std::pair<int, Field> channelItem(int gauge) {
    return gauge < 4 ? std::pair{31 + gauge, Field::A} : std::pair{17 + gauge, Field::B};
}

} // namespace

void loadChannelFlags(Session& s) {
    for (int k = 0; k < 12; ++k) {
        const auto [row, field] = channelItem(k);
        s.test.ChannelEnabled[k] =
            ensureHeaderNumber(s.test.RecordTable, row, field, u"1") != 0 ? 1 : 0;
    }
}

void storeChannelFlags(Session& s) {
    for (int k = 0; k < 12; ++k) {
        const auto [row, field] = channelItem(k);
        setHeaderText(s.test.RecordTable, row, field, s.test.ChannelEnabled[k] ? u"1" : u"0");
    }
}

void copyJackData(RowTable& t) {
    setHeaderText(t, 7, Field::A, u"7K2A");
    const std::pair<int, std::pair<int, Field>> copies[] = {
        {1, {9, Field::A}},  {2, {8, Field::A}},  {3, {12, Field::A}},
        {4, {15, Field::A}}, {5, {14, Field::A}}, {6, {9, Field::C}},
        {7, {10, Field::C}}, {8, {11, Field::C}}, {10, {6, Field::A}},
    };
    for (const auto& [target, source] : copies)
        setHeaderText(t, target, Field::E, headerText(t, source.first, source.second));
    const double kind = ensureHeaderNumber(t, 12, Field::C, u"1");
    setHeaderText(t, 9, Field::E, kind == 1 || kind == 2 ? u"1" : u"3");
}

void markFreshTransfer(RowTable& t, bool withOilColumn) {
    setHeaderText(t, 7, Field::A, u"gg");
    setHeaderText(t, 6, Field::A, u"1");
    for (int row = 8; row <= 15; ++row) setHeaderText(t, row, Field::A, u"");
    for (int row : {7, 9, 10, 11}) setHeaderText(t, row, Field::C, u"");
    if (withOilColumn) return;
    for (int row = 0; row < RowTable::RowCount; ++row) {
        RecordRow& r = t[row];
        r.RawTime = r.Time;
        r.Raw[0] = r.Values[Value::Load];
        for (int k = 2; k <= 5; ++k) r.Raw[k] = r.Values[k];
    }
}

} // namespace vrt
