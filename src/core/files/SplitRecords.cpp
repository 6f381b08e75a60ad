// The split of a run of readings into a new data file, and its dialog's checks.
#include "core/files/SplitRecords.h"

#include "core/base/SafeWrite.h"
#include "core/base/VbNumber.h"
#include "core/files/DataFileFormats.h"
#include "core/files/SaveFile.h"
#include "core/model/SessionParts.h"
#include "core/tables/DataFileImages.h"

#include <algorithm>

namespace vrt {

namespace {

const QString WarningTitle = QStringLiteral("警告！");
const QString InvalidText = QStringLiteral("输入数据非法！");
const QString OrderText = QStringLiteral("记录号输入错误！");
const QString FirstLabel = QStringLiteral("起始记录号");
const QString LastLabel = QStringLiteral("终止记录号");
const QString SaveTitle = QStringLiteral("当前数据保存为");

constexpr int LastRecordNumber = 3300;
constexpr int MinimumRecords = 73;

// Moves the rows up so that row first - 1 becomes row 0, each row keeping the header items of
// its own place; the rows at the end that no row moves into keep what they held.
template <typename Rows> void shiftUp(Rows& rows, int first) {
    const Rows original = rows;
    for (int i = 0; i <= LastRecordNumber - first; ++i) {
        auto& row = rows[i];
        row = original[i + first - 1];
        row.ItemA = original[i].ItemA;
        row.ItemB = original[i].ItemB;
        row.ItemC = original[i].ItemC;
        row.ItemE = original[i].ItemE;
    }
}

// Ends the readings after `count` rows, leaves no load-settlement rows and records the number
// of readings the new file really holds: fewer than asked when the test ends inside the run.
template <typename Rows> void markEnds(Rows& rows, int count) {
    if (count < RowTable::RowCount) {
        rows[count].Time.setAscii(ReadingEndMark);
        rows[count].RawTime.setAscii(ReadingEndMark);
    }
    rows[0].LsTime.setAscii(LsEndMark);
    int readings = 0;
    while (readings < count && !rows[readings].Time.is(ReadingEndMark)) ++readings;
    constexpr ItemPlace saved = placeOf(HeaderItem::SavedReadingCount);
    static_assert(saved.field == Field::B);
    rows[saved.row].ItemB.setText(QString::number(readings));
}

// The rows of a test read from a ".vhn" file keep the file's whole numbers where the test still
// holds their singles, so that a split writes them back as the save does.
void keepFileWholes(const SessionParts& s, std::vector<RecordRowOld>& rows) {
    if (s.test.RecordLayout != Layout::Vhn) return;
    for (int r = 0; r < RowTable::RowCount; ++r) {
        const RecordRowOld& read = s.test.RecordTableVhn[std::size_t(r)];
        if (!read.WholesRead) continue;
        const RecordRow& held = s.test.RecordTable[r];
        RecordRowOld& row = rows[std::size_t(r)];
        float* fields[] = {&row.Values[0], &row.Values[14], &row.Raw[0]};
        const float values[] = {held.Values[Value::Load], held.Values[Value::LsLoad], held.Raw[0]};
        for (int k = 0; k < 3; ++k)
            if (static_cast<float>(read.Wholes[k]) == values[k]) *fields[k] = values[k];
        row.Wholes = read.Wholes;
        row.WholesRead = true;
    }
}

// A whole record number, rounded as the program rounds (halves to even), or nothing.
std::optional<double> recordNumber(const QString& text) {
    const std::optional<double> value = toNumber(QStringView(text));
    if (!value) return std::nullopt;
    return roundHalfEven(*value);
}

// A file that holds something, or whose content cannot be seen, is not written over unasked.
} // namespace

SplitCommandOutcome ManualPileSplit(const SessionParts& s, int gridRows) {
    SplitCommandOutcome out;
    if (gridRows <= 2) return out;
    if (s.test.RecordTable[0].Time.is(ReadingEndMark)) {
        out.result =
            CommandResult::told(WarningTitle, QStringLiteral("无数据记录表！"), Icon::None);
        return out;
    }
    out.showDialog = true;
    return out;
}

QByteArray splitRecordBytes(const SessionParts& s, int first, int last) {
    const int count = last - first + 1;
    // The rows of a long project name lie after the test's readings, kept on their own rows: the
    // file holds them as every save does, or it would open cut before them with the name short.
    const int records = std::max({MinimumRecords, count, s.test.ProjectNameRows + 1});
    DataFileImage image = buildDataFileImage(s);
    const bool vrt = image.OldRows.empty();
    const int length = formatOf(image.RecordLayout).recordSize;
    if (vrt) {
        shiftUp(image.VrtRows, first);
        markEnds(image.VrtRows, count);
    } else {
        keepFileWholes(s, image.OldRows);
        shiftUp(image.OldRows, first);
        markEnds(image.OldRows, count);
    }
    const OldLayout old = image.RecordLayout == Layout::Vhn ? OldLayout::Vhn : OldLayout::Vmk;
    QByteArray bytes(qsizetype(records) * length, '\0');
    for (int r = 0; r < records; ++r) {
        char* out = bytes.data() + qsizetype(r) * length;
        if (vrt)
            image.VrtRows[r].pack(out);
        else
            image.OldRows[std::size_t(r)].pack(out, old);
    }
    return bytes;
}

SplitDialog::OkOutcome SplitDialog::pressOk(const QString& firstText, const QString& lastText,
                                            Asker& asker) {
    OkOutcome out;
    const std::optional<double> first = recordNumber(firstText);
    const std::optional<double> last = recordNumber(lastText);
    // Each message names the box and the record numbers it takes: those of the test's readings,
    // so that no run reaches past them into rows that hold none.
    const int readings = std::clamp(s_.test.ReadingCount, 0, LastRecordNumber);
    const QString range = QStringLiteral("1 至 %1").arg(readings);
    const auto number = [](double n) { return QString::number(n, 'f', 0); };
    if (!first || !last) {
        asker.tell(WarningTitle,
                   QStringLiteral("%1%2应为 %3 之间的数字。")
                       .arg(InvalidText, first ? LastLabel : FirstLabel, range),
                   Icon::Stop);
        return out;
    }
    if (*first >= *last) {
        asker.tell(WarningTitle,
                   QStringLiteral("%1%2（%3）应大于%4（%5），记录号为 %6。")
                       .arg(OrderText, LastLabel, number(*last), FirstLabel, number(*first), range),
                   Icon::Stop);
        out.focusLast = true;
        return out;
    }
    const bool firstOutside = *first < 1 || *first > readings;
    if (firstOutside || *last < 1 || *last > readings) {
        asker.tell(WarningTitle,
                   QStringLiteral("%1%2（%3）应在 %4 之间。")
                       .arg(InvalidText, firstOutside ? FirstLabel : LastLabel,
                            number(firstOutside ? *first : *last), range),
                   Icon::None);
        return out;
    }

    // A ".vhn" file holds whole loads: a load with no whole number is refused, as the save does,
    // rather than written as 0.
    if (s_.test.RecordLayout == Layout::Vhn) {
        const WholeNumberCheck wholes = checkWholeNumbers(s_, int(*last));
        if (!wholes.refusal.isEmpty()) {
            asker.tell(WarningTitle, wholes.refusal, Icon::Exclamation);
            return out;
        }
    }
    // The entry of the test's own kind is chosen at first (after "All files"): a name typed
    // without its extension is still written as typed, whose kind the open would not know.
    const QString path =
        asker.saveFileName(SaveTitle, splitDialogFilter(s_.test.RecordLayout), chosen_, 2);
    if (path.isEmpty()) return out;
    chosen_ = path;
    if (!confirmOverwrite(asker, path, Icon::Stop)) return out;

    // The old file is replaced only by a complete new one: a failed write leaves it whole.
    const QByteArray bytes = splitRecordBytes(s_, int(*first), int(*last));
    if (const std::optional<WriteFailure> failure = writeFileSafely(path, bytes)) {
        asker.tell(QStringLiteral("提示"), failure->text(), Icon::Exclamation);
        return out;
    }
    out.close = true;
    out.written = path;
    return out;
}

} // namespace vrt
