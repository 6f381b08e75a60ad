// Save and Save As of vertical tests: layouts, record counts, header rows and safe writing.
#include "files/SaveFile.h"

#include "base/VbNumber.h"
#include "model/RecordRow.h"
#include "model/RecordTable.h"
#include "model/Session.h"
#include "platform/Asker.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace vrt {

namespace {


// Rows that every file carries whatever the number of readings.
constexpr int HeaderRows = 73;
// The creep times T1 and T2 of the first sixteen creep levels stand in rows 73 to 88.
constexpr int FirstCreepTimeRow = 73;
constexpr int LastCreepTimeRow = 88;

bool layoutBuilt(const Session& s, QString& why) {
    if (s.DataKind == DataKindCode::Horizontal)
        why = QStringLiteral("此版本暂不能保存水平试验文件。");
    else if (s.DataKind == DataKindCode::SelfBalanced)
        why = QStringLiteral("此版本暂不能保存自平衡试验文件。");
    return why.isEmpty();
}

SaveLayout layoutOfTest(const Session& s) {
    if (s.RecordLayout == Layout::Vhn) return SaveLayout::Vhn;
    if (s.RecordLayout == Layout::Vmk) return SaveLayout::Vmk;
    return SaveLayout::Vrt;
}

CommandResult failed(const QString& message) {
    return CommandResult::told(QStringLiteral("提示"), message, Icon::Exclamation);
}

// The test is written: its path and modified state are the window's caption.
CommandResult saved() {
    CommandResult out;
    out.change = Change::Test;
    out.refresh = Refresh::Caption;
    return out;
}

} // namespace

std::optional<SaveLayout> saveLayoutOf(const QString& path) {
    const QString ending = path.right(3);
    for (SaveLayout layout : {SaveLayout::Vrt, SaveLayout::Vmk, SaveLayout::Vhn}) {
        const QString lower = saveExtension(layout).mid(1);
        if (ending == lower || ending == lower.toUpper()) return layout;
    }
    return std::nullopt;
}

QString saveExtension(SaveLayout layout) {
    switch (layout) {
    case SaveLayout::Vmk:
        return QStringLiteral(".vmk");
    case SaveLayout::Vhn:
        return QStringLiteral(".vhn");
    default:
        return QStringLiteral(".vrt");
    }
}

int lastSavedRow(const Session& s) {
    int last = std::max({s.ReadingCount, s.LsRowCount, s.RawRowCount, HeaderRows});
    last = std::max(last, s.ProjectNameRows);
    for (int r = FirstCreepTimeRow; r <= LastCreepTimeRow; ++r)
        if (!headerText(s.RecordTable, r, Field::A).isEmpty() ||
            !headerText(s.RecordTable, r, Field::B).isEmpty())
            last = std::max(last, r);
    return last;
}

QByteArray recordBytes(const Session& s, SaveLayout layout, int lastRow) {
    const int rows = std::clamp(lastRow + 1, 0, RowTable::RowCount);
    const int length = layout == SaveLayout::Vrt ? RecordRow::DiskSize : RecordRowOld::DiskSize;
    QByteArray bytes(qsizetype(rows) * length, '\0');
    for (int r = 0; r < rows; ++r) {
        char* out = bytes.data() + qsizetype(r) * length;
        if (layout == SaveLayout::Vrt)
            s.RecordTable[r].pack(out);
        else
            RecordRowOld::fromRecordRow(s.RecordTable[r])
                .pack(out, layout == SaveLayout::Vhn ? OldLayout::Vhn : OldLayout::Vmk);
    }
    return bytes;
}

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("写入文件 %1 失败：%2").arg(path, why);
    }
    if (!file.commit()) return QStringLiteral("保存文件 %1 失败：%2").arg(path, file.errorString());
    return std::nullopt;
}

bool saveBeforeLeaving(const Session& s, Asker& asker, const std::function<bool()>& save) {
    if (!s.DataModified) return true;
    const Answer answer = asker.ask(QStringLiteral("提示"), QStringLiteral("文件没有保存！保存否？"),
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
    RowTable& t = s.RecordTable;
    setHeaderText(t, 70, Field::C, u"0");
    setHeaderText(t, 31, Field::B, QString::number(s.ReadingCount));
    setHeaderText(t, 69, Field::C, QString::number(s.StandardCode));
    setHeaderText(t, 38, Field::C, s.ManualAxes ? singleText(s.AxisStepLoad) : QString());
    setHeaderText(t, 39, Field::C, s.ManualAxes ? singleText(s.AxisStepSettlement) : QString());
}

std::optional<QString> saveTestAs(Session& s, const QString& path) {
    QString why;
    if (!layoutBuilt(s, why)) return why;
    const std::optional<SaveLayout> layout = saveLayoutOf(path);
    if (!layout)
        return QStringLiteral("不能识别文件 %1 的类型：请用 .vrt、.vmk 或 .vhn 保存。").arg(path);
    const int last = lastSavedRow(s);
    if (last >= RowTable::RowCount) return QStringLiteral("文件超长！");
    setSaveHeaderRows(s);
    if (auto failure = writeFileAtomically(path, recordBytes(s, *layout, last))) return failure;
    s.CurrentFilePath = path;
    s.Untitled = false;
    s.DataModified = false;
    return std::nullopt;
}

int saveAsFilterIndex(const Session& s) {
    if (s.DataKind == DataKindCode::Horizontal) return 4;
    if (s.DataKind == DataKindCode::SelfBalanced) return 5;
    if (s.RecordLayout == Layout::Vhn) return 1;
    if (s.RecordLayout == Layout::Vmk) return 2;
    return 3;
}

CommandResult FileSave(Session& s, Asker& asker) {
    QString why;
    if (!layoutBuilt(s, why)) return failed(why);
    if (s.Untitled || s.CurrentFilePath.isEmpty()) return FileSaveAs(s, asker);
    if (auto failure = saveTestAs(s, s.CurrentFilePath)) return failed(*failure);
    return saved();
}

CommandResult FileSaveAs(Session& s, Asker& asker) {
    QString why;
    if (!layoutBuilt(s, why)) return failed(why);
    const SaveLayout own = layoutOfTest(s);
    // The dialog starts beside the test's file (an imported test's proposed one included).
    const QFileInfo current(s.CurrentFilePath);
    const QString suggested =
        s.CurrentFilePath.isEmpty()
            ? QString()
            : current.absoluteDir().filePath(current.completeBaseName() + saveExtension(own));
    QString path = asker.saveFileName(
        QStringLiteral("当前数据保存为"),
        QStringLiteral("vhn| *.vhn|vmk| *.vmk|vrt|*.vrt|vwy|*.vwy|zph|*.zph"), suggested,
        saveAsFilterIndex(s));
    if (path.isEmpty()) return {};
    // A name without an extension takes the one of the test's own layout.
    if (QFileInfo(path).suffix().isEmpty()) path += saveExtension(own);
    if (!saveLayoutOf(path))
        return failed(
            QStringLiteral("不能识别文件 %1 的类型：请用 .vrt、.vmk 或 .vhn 保存。").arg(path));
    if (!confirmOverwrite(asker, path, Icon::Exclamation)) return {};
    if (auto failure = saveTestAs(s, path)) return failed(*failure);
    return saved();
}

} // namespace vrt
