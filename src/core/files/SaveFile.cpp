// Save and Save As of vertical tests: layouts, record counts, header rows and safe writing.
#include "core/files/SaveFile.h"
#include "core/tables/OriginalCurve.h"

#include "core/base/SafeWrite.h"
#include "core/base/VbNumber.h"
#include "core/family/FamilyRecords.h"
#include "core/files/SaveLosses.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/RecordRow.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vrt {

namespace {

// Rows that every file carries whatever the number of readings.
constexpr int HeaderRows = 73;
// The creep levels whose times T1 and T2 a file keeps whatever the number of readings.
constexpr int SavedCreepLevels = 16;

CommandResult failed(const QString& message) {
    return CommandResult::told(QStringLiteral("提示"), message, Icon::Exclamation);
}

const QString SaveTitle = QStringLiteral("提示");

// The test is the file written at `path` now, in a layout of the program's own: nothing the open
// doubted of the file it was read from holds of this one.
void becameTheFile(Session& s, const QString& path) {
    s.CurrentFilePath = path;
    s.Untitled = false;
    s.DataModified = false;
    s.ReadAsForeignKind.clear();
    s.ReadWithBlankRecords = false;
    s.ReadCut = false;
}

// The question before a save over the file the test was read from, when the open doubted its
// records; empty when it did not.
QString doubtOfSaveOver(const Session& s) {
    const QString written = formatOfTest(s).extension.toString();
    const DataFileFormat* named = formatOfPath(s.CurrentFilePath);
    const QString layout = named && named->write ? named->extension.toString() : written;
    QString read;
    if (!s.ReadAsForeignKind.isEmpty())
        read = QStringLiteral("记录不像 %1 格式").arg(s.ReadAsForeignKind);
    else if (s.ReadWithBlankRecords)
        read = QStringLiteral("有空白或损坏的记录");
    else if (s.ReadCut)
        read = QStringLiteral("不完整（文件的结尾已丢失）");
    else
        return {};
    return QStringLiteral("此文件读入时%1，保存将按 %2 格式改写原文件。要另存为新文件吗？")
        .arg(read, familyFileRecords(formatOfTest(s)) ? written : layout);
}

// The test is written: its path and modified state are the window's caption; the status bar
// tells what the layout changed.
CommandResult saved(const QString& note) {
    CommandResult out;
    out.change = Change::Test;
    out.refresh = Refresh::Caption;
    if (!note.isEmpty())
        out.message = {QStringLiteral("提示"), note, Icon::Information,
                       CommandMessage::Place::StatusBar};
    return out;
}

// The notes of one save, in one line: each ends in a full stop of its own.
QString joinedNotes(const QStringList& notes) {
    QStringList given = notes;
    given.removeAll(QString());
    return given.join(u' ');
}

// A test read from a ".vhn" file, whose staging rows hold the file's whole numbers.
bool readFromVhn(const SessionParts& s) {
    return s.test.RecordLayout == Layout::Vhn;
}

} // namespace

std::optional<SaveLayout> saveLayoutOf(const QString& path) {
    const DataFileFormat* format = formatOfPath(path);
    if (!format || !format->write) return std::nullopt;
    return format->kind;
}

QString saveExtension(SaveLayout layout) {
    return formatOf(layout).extension.toString();
}

int lastSavedRow(const SessionParts& s) {
    int last = std::max({s.test.ReadingCount, s.test.LsRowCount, s.test.RawRowCount, HeaderRows});
    last = std::max(last, s.test.ProjectNameRows);
    for (int level = 1; level <= SavedCreepLevels; ++level)
        if (!headerText(s.test.RecordTable, creepT1Item(level)).isEmpty() ||
            !headerText(s.test.RecordTable, creepT2Item(level)).isEmpty())
            last = std::max(last, creepT1Item(level).row);
    return last;
}

QByteArray recordBytes(const SessionParts& s, SaveLayout layout, int lastRow) {
    const int rows = std::clamp(lastRow + 1, 0, RowTable::RowCount);
    const int length = formatOf(layout).recordSize;
    QByteArray bytes(qsizetype(rows) * length, '\0');
    for (int r = 0; r < rows; ++r) {
        char* out = bytes.data() + qsizetype(r) * length;
        const RecordRow saved = savedRecordRow(s.test, r);
        if (layout == SaveLayout::Vrt) {
            saved.pack(out);
            continue;
        }
        RecordRowOld row = RecordRowOld::fromRecordRow(saved);
        if (layout == SaveLayout::Vhn && readFromVhn(s)) {
            row.Wholes = s.test.RecordTableVhn[std::size_t(r)].Wholes;
            row.WholesRead = s.test.RecordTableVhn[std::size_t(r)].WholesRead;
        }
        row.pack(out, layout == SaveLayout::Vhn ? OldLayout::Vhn : OldLayout::Vmk);
    }
    return bytes;
}

WholeNumberCheck checkWholeNumbers(const SessionParts& s, int lastRow) {
    static constexpr const char* Names[] = {"荷载", "荷载-沉降表的荷载", "原始荷载"};
    WholeNumberCheck out;
    int rounded = 0;
    const int rows = std::clamp(lastRow + 1, 0, RowTable::RowCount);
    for (int r = 0; r < rows; ++r) {
        const RecordRow& row = s.test.RecordTable[r];
        const RecordRowOld& read = s.test.RecordTableVhn[std::size_t(r)];
        const float values[] = {row.Values[Value::Load], row.Values[Value::LsLoad], row.Raw[0]};
        for (int k = 0; k < 3; ++k) {
            const float v = values[k];
            if (readFromVhn(s) && read.WholesRead && static_cast<float>(read.Wholes[k]) == v)
                continue; // the file's own number goes back
            const std::optional<std::int32_t> whole = toInt32(v);
            if (!whole) {
                out.refusal =
                    QStringLiteral("第 %1 行的%2 %3 不能写成 .vhn 文件的整数（超出范围或不是数），"
                                   "文件未保存。")
                        .arg(r + 1)
                        .arg(QString::fromUtf8(Names[k]), singleText(v));
                return out;
            }
            if (static_cast<double>(*whole) != static_cast<double>(v) && rounded++ == 0)
                out.note = QStringLiteral("第 %1 行的%2 %3 记为 %4")
                               .arg(r + 1)
                               .arg(QString::fromUtf8(Names[k]), singleText(v))
                               .arg(*whole);
        }
    }
    if (rounded > 0)
        out.note = QStringLiteral("已按 .vhn 文件的整数格式保存：%1 个带小数的荷载已取整（%2）。")
                       .arg(rounded)
                       .arg(out.note);
    return out;
}

bool saveBeforeLeaving(const SessionParts& s, Asker& asker, const std::function<bool()>& save) {
    if (!s.DataModified) return true;
    const Answer answer =
        asker.ask(QStringLiteral("提示"), QStringLiteral("文件没有保存！保存否？"),
                  Buttons::YesNoCancel, Answer::Yes, Icon::Exclamation);
    // Go on only after a save that succeeded: nothing is lost behind the user's back.
    return answer == Answer::No || (answer == Answer::Yes && save && save());
}

bool confirmOverwrite(Asker& asker, const QString& path, Icon icon) {
    const QFileInfo target(path);
    const bool holdsData =
        target.exists() && (!target.isFile() || !target.isReadable() || target.size() > 0);
    return !holdsData ||
           asker.ask(QStringLiteral("警告！"), QStringLiteral("该文件已经存在！覆盖它？"),
                     Buttons::YesNo, Answer::No, icon) == Answer::Yes;
}

void setSaveHeaderRows(Session& s) {
    RowTable& t = s.test.RecordTable;
    setHeaderTextKeepingPadding(t, HeaderItem::SpareZero, u"0");
    setHeaderTextKeepingPadding(t, HeaderItem::SavedReadingCount,
                                QString::number(s.test.ReadingCount));
    setHeaderTextKeepingPadding(t, HeaderItem::StandardCode, QString::number(s.test.StandardCode));
    setHeaderTextKeepingPadding(t, HeaderItem::LoadAxisStep,
                                s.test.ManualAxes ? singleText(s.test.AxisStepLoad) : QString());
    setHeaderTextKeepingPadding(t, HeaderItem::SettlementAxisStep,
                                s.test.ManualAxes ? singleText(s.test.AxisStepSettlement)
                                                  : QString());
}

std::optional<QString> saveTestAs(Session& s, const QString& path, QString* note) {
    // What the file will not hold, named in the note once it is written.
    const QStringList leftOut = partsLeftOutBySave(s, path);
    const QString leftOutText =
        leftOut.isEmpty() ? QString()
                          : leftOutNote(formatOfPath(path)->extension.toString(), leftOut);
    if (const FamilyRecords* family = familyFileRecords(formatOfTest(s))) {
        // Kept in its family's own file, in the layout it was read in, whatever the name.
        const DataFileFormat& own = formatOfTest(s);
        if (formatOfPath(path) != &own) return cannotSaveAsText(path, s);
        QString refusal;
        const QByteArray bytes = family->ownFileBytes(s.test, refusal);
        if (!refusal.isEmpty()) return refusal;
        if (auto failure = writeFileSafely(path, bytes)) return failure->text();
        if (note)
            *note = joinedNotes(
                {family->ownSaveNote ? family->ownSaveNote(s.test) : QString(), leftOutText});
        becameTheFile(s, path);
        return std::nullopt;
    }
    const std::optional<SaveLayout> layout = saveLayoutOf(path);
    if (!layout) return cannotSaveAsText(path, s);
    const DataFileFormat& format = formatOf(*layout);
    const int last = lastSavedRow(s);
    if (!format.holdsRows(last)) return tooLongText(last, format) + QStringLiteral("文件未保存。");
    if (*layout == SaveLayout::Vhn) {
        WholeNumberCheck wholes = checkWholeNumbers(s, last);
        if (!wholes.refusal.isEmpty()) return wholes.refusal;
        if (note) *note = joinedNotes({wholes.note, leftOutText});
    } else if (note) {
        *note = leftOutText;
    }
    setSaveHeaderRows(s);
    if (auto failure = writeFileSafely(path, format.write(s, last))) return failure->text();
    becameTheFile(s, path);
    return std::nullopt;
}

int saveAsFilterIndex(const SessionParts& s) {
    return formatOfTest(s).saveAsEntry;
}

namespace {
CommandResult saveAsChosenName(Session& s, Asker& asker, bool awayFromOwnFile);
} // namespace

CommandResult FileSave(Session& s, Asker& asker) {
    if (s.view.OriginalCurveShown) return failed(RawViewSaveText);
    if (s.Untitled || !s.isOpen()) return FileSaveAs(s, asker);
    // A file whose records did not look like its kind's may be another kind's file under a wrong
    // name: rewritten in this layout it would be lost. Save As is the proposed answer.
    if (const QString doubt = doubtOfSaveOver(s); !doubt.isEmpty()) {
        const Answer answer =
            asker.ask(SaveTitle, doubt, Buttons::YesNoCancel, Answer::Yes, Icon::Exclamation);
        if (answer == Answer::Yes) return saveAsChosenName(s, asker, true);
        if (answer != Answer::No) return {};
    }
    // What the file cannot hold is asked about before it is lost, as Save As asks.
    if (!confirmWhatIsLeftOut(s, asker, s.CurrentFilePath)) return {};
    QString note;
    if (auto failure = saveTestAs(s, s.CurrentFilePath, &note)) return failed(*failure);
    return saved(note);
}

QString withOwnExtension(const Session& s, const QString& path) {
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + formatOfTest(s).extension.toString();
}

namespace {

// The name Save As proposes: beside the test's file (an imported test's proposed one included),
// its base name with the test's own extension. Away from the file the test was read from (after
// the question about a doubted file), the first of "name(1)", "name(2)", ... that is no file yet:
// proposing the doubted file itself led the engineer to replace it by pressing Enter.
QString proposedSaveAsName(const Session& s, bool awayFromOwnFile) {
    if (!s.isOpen()) return {};
    const QString own = formatOfTest(s).extension.toString();
    const QFileInfo current(s.CurrentFilePath);
    const QDir folder = current.absoluteDir();
    const QString base = current.completeBaseName();
    // A new test has a name and no folder yet: the dialog chooses the folder.
    if (current.isRelative()) return base + own;
    if (!awayFromOwnFile) return folder.filePath(base + own);
    for (int n = 1;; ++n) {
        const QString name = folder.filePath(QStringLiteral("%1(%2)%3").arg(base).arg(n).arg(own));
        if (!QFileInfo::exists(name)) return name;
    }
}

CommandResult saveAsChosenName(Session& s, Asker& asker, bool awayFromOwnFile) {
    if (s.view.OriginalCurveShown) return failed(RawViewSaveText);
    const QString suggested = proposedSaveAsName(s, awayFromOwnFile);
    // A No at the overwrite question goes back to the names, as the dialog's own question would.
    for (;;) {
        QString path = asker.saveFileName(QStringLiteral("当前数据保存为"), saveAsDialogFilter(),
                                          suggested, saveAsFilterIndex(s));
        if (path.isEmpty()) return {};
        path = withOwnExtension(s, path);
        // A kind the test cannot be saved as is refused before any question about the file.
        const DataFileFormat* named = formatOfPath(path);
        if (!named || !savableExtensions(s).contains(named->extension.toString()))
            return failed(cannotSaveAsText(path, s));
        if (!confirmWhatIsLeftOut(s, asker, path)) return {};
        if (!confirmOverwrite(asker, path, Icon::Exclamation)) continue;
        QString note;
        if (auto failure = saveTestAs(s, path, &note)) return failed(*failure);
        return saved(note);
    }
}

} // namespace

CommandResult FileSaveAs(Session& s, Asker& asker) {
    return saveAsChosenName(s, asker, false);
}

} // namespace vrt
