// What the file dialogs take from the program's filters and keep between runs: the entries as a
// dialog lists them, the kind of file a dialog is for, and the last folder used per kind.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace vrt {

// The program's filter text ("name|patterns|name|patterns", patterns separated by ";") as a
// file dialog takes it: one "name (patterns)" entry each. A name that already ends with its
// patterns in brackets ("PDF文件(*.pdf)") keeps them once; "All files" is shown as "所有文件".
QStringList dialogFilters(const QString& filter);

// The kinds of file whose dialogs remember their folder; Other remembers none.
enum class DialogFileKind { Other, Pdf, Word, Excel, DataFile, JackSensor };

// The kind a dialog with this filter is for, by the patterns of its entries ("*.*" aside): PDF,
// Word (".docx", ".doc", ".rtf"), Excel (".xlsx", ".xls"), the program's data files or the jack
// and sensor parameter file (".qjd").
DialogFileKind dialogFileKind(const QString& filter);

// Where a file dialog opens: the suggested name in the remembered folder; without one, a
// suggestion with its own folder as it is, else the name in the open test's folder, else in the
// user's home folder. Never the program's working folder, which is no place the user chose.
QString dialogStartPath(const QString& remembered, const QString& suggested,
                        const QString& testFolder);

// The same for a save dialog of `kind`: a data file whose proposed path is absolute, in a folder
// that exists, opens there (Enter writes the file where Save As proposed it).
QString saveDialogStartPath(DialogFileKind kind, const QString& remembered,
                            const QString& suggested, const QString& testFolder);

// The last folder of each kind, kept in the per-user settings store (section "DialogFolders").
class DialogFolders {
public:
    explicit DialogFolders(QSettings& store) : store_(store) {}

    // The folder remembered for the kind; empty when none is, or it is gone.
    QString folder(DialogFileKind kind) const;
    // Remembers the folder of a file the user chose; a cancelled choice (empty) changes nothing.
    void remember(DialogFileKind kind, const QString& chosenPath);
    // Where a dialog of the kind opens (dialogStartPath with the kind's remembered folder).
    QString startPath(DialogFileKind kind, const QString& suggested,
                      const QString& testFolder = QString()) const;
    // Where a save dialog of the kind opens: a data file proposed beside the test (Save As, the
    // name after the question about a doubted file) opens where it is proposed, whatever folder
    // another dialog left; the other kinds as startPath.
    QString saveStartPath(DialogFileKind kind, const QString& suggested,
                          const QString& testFolder = QString()) const;

private:
    QSettings& store_;
};

} // namespace vrt
