// What the file dialogs take from the program's filters and keep between runs: the entries as a
// dialog lists them, the kind of file a dialog is for, and the last folder used per kind.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace vrt {

// The program's filter text ("name|patterns|name|patterns", patterns separated by ";") as a
// file dialog takes it: one "name (patterns)" entry each. A name that already ends with its
// patterns in brackets ("PDF文件(*.pdf)") keeps them once.
QStringList dialogFilters(const QString& filter);

// The kinds of file whose dialogs remember their folder; Other remembers none.
enum class DialogFileKind { Other, Pdf, Word, Excel, DataFile };

// The kind a dialog with this filter is for, by the patterns of its entries ("*.*" aside): PDF,
// Word (".docx", ".doc", ".rtf"), Excel (".xlsx", ".xls") or the program's data files.
DialogFileKind dialogFileKind(const QString& filter);

// The last folder of each kind, kept in the per-user settings store (section "DialogFolders").
class DialogFolders {
public:
    explicit DialogFolders(QSettings& store) : store_(store) {}

    // The folder remembered for the kind; empty when none is, or it is gone.
    QString folder(DialogFileKind kind) const;
    // Remembers the folder of a file the user chose; a cancelled choice (empty) changes nothing.
    void remember(DialogFileKind kind, const QString& chosenPath);
    // Where a dialog of the kind opens: the suggested name (or folder) in the remembered folder;
    // without one, the suggestion as it is.
    QString startPath(DialogFileKind kind, const QString& suggested) const;

private:
    QSettings& store_;
};

} // namespace vrt
