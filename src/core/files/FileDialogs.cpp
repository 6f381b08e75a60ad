// The file dialogs' entries, the kind of file each dialog is for and its remembered folder.
#include "core/files/FileDialogs.h"

#include "core/files/DataFileFormats.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vrt {

namespace {

// Runs of semicolons and blanks count as one separator and empty parts are skipped, so "*.xls;
// *.xlsx;" gives two patterns and an empty text gives none.
QStringList patternsOf(const QString& patterns) {
    return patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
}

// A name such as "PDF文件(*.pdf)" or "EXCEL 文件(.xls)" shows its file endings in brackets at
// its end: the dialog adds the entry's own patterns there, so they would stand twice.
QString withoutShownEndings(const QString& name) {
    // Brackets are taken off only at the very end of the name and only when each item in them has
    // a dot, so "Report (draft)" keeps its brackets. Both half-width and full-width brackets
    // match.
    static const QRegularExpression shown(
        QStringLiteral("\\s*[(（]\\s*(\\*?\\.[\\w*]*\\s*[,;]?\\s*)+[)）]\\s*$"));
    return QString(name).remove(shown).trimmed();
}

// These keys are what the settings store holds between runs: changing one loses the folder
// remembered under it. The empty key of Other tells folder() and remember() to leave the store
// alone.
QString storeKey(DialogFileKind kind) {
    switch (kind) {
    case DialogFileKind::Pdf:
        return QStringLiteral("DialogFolders/PDF");
    case DialogFileKind::Word:
        return QStringLiteral("DialogFolders/Word");
    case DialogFileKind::Excel:
        return QStringLiteral("DialogFolders/Excel");
    case DialogFileKind::DataFile:
        return QStringLiteral("DialogFolders/DataFiles");
    case DialogFileKind::JackSensor:
        return QStringLiteral("DialogFolders/JackSensor");
    case DialogFileKind::Other:
        break;
    }
    return {};
}

// Judges by what follows the last dot, in any letter case. "*.*" leaves "*", which falls through
// to Other, so an entry for every file doesn't decide a dialog's kind.
DialogFileKind kindOfPattern(const QString& pattern) {
    const int dot = static_cast<int>(pattern.lastIndexOf(u'.'));
    if (dot < 0) return DialogFileKind::Other;
    const QString ending = pattern.mid(dot + 1).toLower();
    if (ending == u"pdf") return DialogFileKind::Pdf;
    if (ending == u"docx" || ending == u"doc" || ending == u"rtf") return DialogFileKind::Word;
    if (ending == u"xlsx" || ending == u"xls") return DialogFileKind::Excel;
    if (ending == u"qjd") return DialogFileKind::JackSensor;
    // formatOfPath judges a whole path, so the ending is put behind a dummy name. Wildcards are
    // kept out first, since they name no single format.
    if (!ending.isEmpty() && !ending.contains(u'*') && formatOfPath(QStringLiteral("x.") + ending))
        return DialogFileKind::DataFile;
    return DialogFileKind::Other;
}

// The entry for every file is named in the program's language, as the dialog's other texts.
QString shownName(const QString& name) {
    // The endings go before the comparison, so "All files (*.*)" is recognised just as "All files"
    // is.
    const QString bare = withoutShownEndings(name.trimmed());
    return bare.compare(u"All files", Qt::CaseInsensitive) == 0 ? QStringLiteral("所有文件") : bare;
}

} // namespace

QStringList dialogFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Names stand at even places and patterns at the odd ones after them. A last name without
    // patterns is dropped: "A|*.a|B" gives one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = patternsOf(parts[i + 1]).join(u' ');
        // Both texts go in with one arg call, so a "%2" within a name is not taken for a place
        // marker.
        out << QStringLiteral("%1 (%2)").arg(shownName(parts[i]), patterns);
    }
    return out;
}

// The first pattern of a known kind decides, so with "*.pdf" listed ahead of "*.docx" the dialog
// counts as one for PDF.
DialogFileKind dialogFileKind(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 1; i < parts.size(); i += 2)
        for (const QString& pattern : patternsOf(parts[i]))
            if (const DialogFileKind kind = kindOfPattern(pattern); kind != DialogFileKind::Other)
                return kind;
    return DialogFileKind::Other;
}

// The folder is checked at each call and a missing one stays in the store, so a folder on a drive
// that is absent for a while is offered again once the drive is back.
QString DialogFolders::folder(DialogFileKind kind) const {
    const QString key = storeKey(kind);
    if (key.isEmpty()) return {};
    const QString folder = store_.value(key).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void DialogFolders::remember(DialogFileKind kind, const QString& chosenPath) {
    const QString key = storeKey(kind);
    if (key.isEmpty() || chosenPath.isEmpty()) return;
    store_.setValue(key, QFileInfo(chosenPath).absolutePath());
}

QString dialogStartPath(const QString& remembered, const QString& suggested,
                        const QString& testFolder) {
    QString base = remembered;
    // A suggestion's own folder counts only when nothing is remembered. With "D:/a" remembered,
    // "C:/b/t.pdf" opens as "D:/a/t.pdf".
    if (base.isEmpty() && QFileInfo(suggested).isAbsolute()) return suggested;
    if (base.isEmpty() && !testFolder.isEmpty() && QFileInfo(testFolder).isDir())
        base = QFileInfo(testFolder).absoluteFilePath();
    if (base.isEmpty()) base = QDir::homePath();
    const QString name = QFileInfo(suggested).fileName();
    // An empty suggestion, or one ending in a slash, has no file name: the dialog then opens in
    // the folder with no name filled in.
    return name.isEmpty() ? base : QDir(base).filePath(name);
}

QString DialogFolders::startPath(DialogFileKind kind, const QString& suggested,
                                 const QString& testFolder) const {
    return dialogStartPath(folder(kind), suggested, testFolder);
}

QString saveDialogStartPath(DialogFileKind kind, const QString& remembered,
                            const QString& suggested, const QString& testFolder) {
    const QFileInfo proposed(suggested);
    // Only the folder has to exist, as the file itself may still be unwritten. When the folder is
    // gone, the usual order of dialogStartPath applies.
    if (kind == DialogFileKind::DataFile && proposed.isAbsolute() && proposed.absoluteDir().exists())
        return suggested;
    return dialogStartPath(remembered, suggested, testFolder);
}

QString DialogFolders::saveStartPath(DialogFileKind kind, const QString& suggested,
                                     const QString& testFolder) const {
    return saveDialogStartPath(kind, folder(kind), suggested, testFolder);
}

} // namespace vrt
