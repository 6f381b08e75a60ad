// Confirming the print settings and the table settings.
#include "core/report/SettingsCommands.h"

#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vrt {

namespace {

// Carries out the OK of the two settings dialogs and imports a signature picture. Each
// confirmation stores the dialog's state into its own copy of the settings, hands that copy to the
// session and only then writes the file, so a failed write leaves the new settings in force and
// adds a warning to the result. The import checks and reads the source before it creates the
// folder, and returns an empty text on success.
void tellUnwritten(CommandResult& result, const SettingsWriteResult& written) {
    if (written.ok) return;
    result.message = {u"提示"_qs, u"设置已生效，但未能写入设置文件：%1"_qs.arg(written.error),
                      Icon::Exclamation, CommandMessage::Place::Box};
}

} // namespace

CommandResult confirmPrintSettings(Session& s, PrintInfoState& state, SettingsRecords copy,
                                   const QString& settingsPath) {
    CommandResult result;
    const bool fileOpen = s.isOpen();
    const QString title = state.title.trimmed();
    // Both titles are compared trimmed, so an edit that ends at the same name neither marks the
    // test modified nor pushes an undo step.
    if (fileOpen && state.titleChanged &&
        headerText(s.test.RecordTable, HeaderItem::TestName).trimmed() != title) {
        setHeaderText(s.test.RecordTable, HeaderItem::TestName, title);
        s.DataModified = true;
        result.change = Change::Test;
        result.undo = UndoStep::Push;
        result.refresh |= Refresh::HeaderPanel | Refresh::Caption | Refresh::Menus;
    }
    storePrintSettings(state, copy, fileOpen);
    s.options.SettingsTable = copy;
    s.options.PrintOverride = state.printOverride;
    s.options.PrintCurveFlags = state.printCurveFlags;
    // Follows the title branch, so that a change of the test is not downgraded to one of the view.
    if (!result.changed()) result.change = Change::View;
    result.refresh |= Refresh::Curve;
    tellUnwritten(result, writeSettingsFile(copy, settingsPath));
    return result;
}

CommandResult confirmTableSettings(Session& s, const TableSettingsState& state,
                                   SettingsRecords copy, const QString& settingsPath) {
    // The copy must be filled and in the session before recomputing, which would otherwise work
    // from the old options.
    storeTableSettings(state, copy);
    s.options.SettingsTable = copy;
    // The summary options change the derived results, never the stored test.
    recompute(s);
    CommandResult result;
    result.change = Change::View;
    result.refresh = Refresh::Table | Refresh::Curve;
    tellUnwritten(result, writeSettingsFile(copy, settingsPath));
    return result;
}

QString importSignaturePicture(const QString& source, const QString& folder, const QString& name) {
    // A signature is a small picture; a device or a huge file is no signature.
    constexpr qint64 MaxPictureSize = 20 << 20;
    const PathFacts info = factsOfPath(source);
    if (info.kind != PathFacts::Kind::RegularFile) return u"%1 不是图片文件"_qs.arg(source);
    if (info.size > MaxPictureSize) return u"%1 太大，不是签名图片"_qs.arg(source);
    // The limit is given again, so the read stays bounded even if the file has grown since its
    // size was taken.
    const FileBytes read = readFileStart(source, MaxPictureSize);
    if (!read.bytes) return u"无法读取 %1：%2"_qs.arg(source, fileErrorReason(read.error));
    const QByteArray& bytes = *read.bytes;
    if (!QDir().mkpath(folder)) return u"无法建立文件夹 %1"_qs.arg(folder);
    if (const auto failure = writeFileSafely(QDir(folder).filePath(name), bytes))
        return failure->reason;
    return {};
}

} // namespace vrt
