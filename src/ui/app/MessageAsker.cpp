// Message boxes and file dialogs.
#include "ui/app/MessageAsker.h"

#include "core/base/NativePath.h"
#include "core/files/FileDialogs.h"
#include "core/files/RecentFiles.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace vrt {

namespace {

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton toQt(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// The width the name column needs for the longest name in `folder` (a few thousand entries
// looked at, which is what a laboratory's folder holds), with the icon and the cell's margins.
int nameColumnNeed(const QTreeView& view, const QString& folder) {
    const QFontMetrics metrics(view.font());
    int widest = metrics.horizontalAdvance(QStringLiteral("M")) * 24;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (int n = 0; n < 5000 && entries.hasNext(); ++n) {
        entries.next();
        widest = std::max(widest, metrics.horizontalAdvance(entries.fileName()));
    }
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    return widest + icon + 6 * margin + metrics.averageCharWidth() * 2;
}

// What the size, type and date columns show at most, as wide as their headings.
int otherColumnsNeed(const QTreeView& view) {
    const QFontMetrics metrics(view.font());
    const int margin =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) +
        metrics.averageCharWidth() * 2;
    const QString samples[] = {
        QStringLiteral("1023.9 KiB"),
        QCoreApplication::translate("QFileSystemModel", "%1 File").arg(QStringLiteral("xlsx")),
        QLocale().toString(QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59)), QLocale::ShortFormat),
    };
    const QHeaderView* header = view.header();
    int need = 0;
    for (int c = 1; c <= 3 && c < header->count(); ++c)
        need += std::max(header->sectionSizeHint(c),
                         metrics.horizontalAdvance(samples[c - 1]) + margin);
    return need;
}

// Widens a file dialog as it shows, when its detail view's columns would be cut: Qt opens its
// dialog at a width that cut the names, sizes, types and dates of a laboratory's folder. The
// name column takes the room; the dialog never grows past the screen's free area.
class FileDialogFitter : public QObject {
public:
    explicit FileDialogFitter(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = view->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int c = 1; c < header->count(); ++c)
                header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        auto* view = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"));
        const QScreen* screen = dialog_.screen();
        if (!view || !screen) return;
        // What the dialog spends beside the view (the side bar, frames, the scroll bar).
        const int beside = dialog_.width() - view->viewport()->width() +
                           view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const int need = nameColumnNeed(*view, dialog_.directory().absolutePath()) +
                         otherColumnsNeed(*view) + beside;
        const QRect room = screen->availableGeometry();
        // The window frame is not known before the dialog shows: a margin for it.
        const int width = std::min(std::max(dialog_.width(), need), room.width() - 20);
        const int grown = width - dialog_.width();
        if (grown <= 0) return;
        // Grown on both sides of where it stood, kept on the screen.
        const QRect frame = dialog_.frameGeometry();
        const int border = frame.width() - dialog_.width();
        dialog_.resize(width, dialog_.height());
        const int x = std::clamp(frame.x() - grown / 2, room.left(),
                                 std::max(room.left(), room.right() - width - border));
        dialog_.move(x, std::max(room.top(), frame.y()));
    }

    QFileDialog& dialog_;
};

// Qt's own file dialog (not the desktop's, whose columns we cannot size), as the static calls
// open it, sized to show its columns whole; the chosen files and filter, none when cancelled.
struct FileChoice {
    QStringList files;
    QString filter;
};
FileChoice chooseFiles(QWidget* parent, const QString& title, const QString& start,
                       const QStringList& filters, const QString& selected,
                       QFileDialog::FileMode mode, QFileDialog::AcceptMode accept) {
    QFileDialog dialog(parent, title, start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The program asks its own question before it overwrites a file.
    if (accept == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (!selected.isEmpty()) dialog.selectNameFilter(selected);
    // A start path naming a file opens its folder with the file chosen.
    if (const QFileInfo info(start); !start.isEmpty() && !info.isDir()) {
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    new FileDialogFitter(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return {dialog.selectedFiles(), dialog.selectedNameFilter()};
}

} // namespace

int messageBoxMinimumWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The title bar's icon and its three buttons take up to ten text heights in the common
    // window managers' themes, and the title keeps a margin of two on either side.
    return metrics.horizontalAdvance(title) + 14 * metrics.height();
}

void fitTitle(QMessageBox& box) {
    // The box's grid lays out its own parts; a spacer row across all of them sets the width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(messageBoxMinimumWidth(box.windowTitle()), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void placeClearOfDialog(QMessageBox& box) {
    // The dialog the box answers for: the modal one showing (not the main window, where the
    // box stands over the tables as before).
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == &box || !dialog->isVisible()) return;
    box.adjustSize();
    // The frame the window system adds around the box is not known before it shows: a margin
    // for it keeps the two apart.
    constexpr int Margin = 40;
    const QSize size = box.size() + QSize(Margin, Margin);
    const QRect covered = dialog->frameGeometry();
    const QScreen* screen = dialog->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QPoint centre = covered.center();
    const QPoint places[] = {
        {centre.x() - size.width() / 2, covered.bottom() + Margin / 2},  // below
        {centre.x() - size.width() / 2, covered.top() - size.height()},  // above
        {covered.right() + Margin / 2, centre.y() - size.height() / 2},  // right
        {covered.left() - size.width(), centre.y() - size.height() / 2}, // left
    };
    for (QPoint at : places) {
        // Kept on the screen along the dialog's side.
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        at.setY(
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
        const QRect place(at, size);
        if (room.contains(place) && !place.intersects(covered)) {
            box.move(at);
            return;
        }
    }
    // No room beside the dialog: the box stands where Qt puts it.
}

Answer MessageAsker::ask(const QString& title, const QString& text, Buttons buttons,
                         Answer preferred, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, parent_);
    switch (buttons) {
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.setDefaultButton(toQt(preferred));
    fitTitle(box);
    placeClearOfDialog(box);
    // Closing the box with Escape or its close button is the answer that changes nothing.
    box.setEscapeButton(buttons == Buttons::YesNoCancel || buttons == Buttons::OkCancel
                            ? QMessageBox::Cancel
                        : buttons == Buttons::YesNo ? QMessageBox::No
                                                    : QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

void MessageAsker::tell(const QString& title, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, parent_);
    fitTitle(box);
    placeClearOfDialog(box);
    box.exec();
}

QString MessageAsker::startPath(const QString& filter, const QString& suggested, bool save) const {
    const QString testFolder = testFolder_ ? testFolder_() : QString();
    const DialogFileKind kind = dialogFileKind(filter);
    if (!folderStore_)
        return save ? saveDialogStartPath(kind, QString(), suggested, testFolder)
                    : dialogStartPath(QString(), suggested, testFolder);
    const DialogFolders folders(*folderStore_);
    return save ? folders.saveStartPath(kind, suggested, testFolder)
                : folders.startPath(kind, suggested, testFolder);
}

void MessageAsker::remember(const QString& filter, const QString& chosen) {
    if (folderStore_) DialogFolders(*folderStore_).remember(dialogFileKind(filter), chosen);
}

QString MessageAsker::openFileName(const QString& title, const QString& filter, int filterIndex) {
    const QStringList filters = dialogFilters(filter);
    QString selected =
        filterIndex >= 1 && filterIndex <= filters.size() ? filters[filterIndex - 1] : QString();
    // Kept as the recent files keep it: absolute and clean; a name the dialog could only show
    // with U+FFFD is taken back to its own bytes.
    const FileChoice choice =
        chooseFiles(parent_, title, startPath(filter, QString()), filters, selected,
                    QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
    const QString path = pathWithItsOwnBytes(absoluteCleanPath(choice.files.value(0)));
    remember(filter, path);
    return path;
}

QStringList MessageAsker::openFileNames(const QString& title, const QString& filter,
                                        int filterIndex) {
    const QStringList filters = dialogFilters(filter);
    QString selected =
        filterIndex >= 1 && filterIndex <= filters.size() ? filters[filterIndex - 1] : QString();
    QStringList paths;
    for (const QString& path :
         chooseFiles(parent_, title, startPath(filter, QString()), filters, selected,
                     QFileDialog::ExistingFiles, QFileDialog::AcceptOpen)
             .files)
        paths << pathWithItsOwnBytes(absoluteCleanPath(path));
    if (!paths.isEmpty()) remember(filter, paths.front());
    return paths;
}

QString MessageAsker::saveFileName(const QString& title, const QString& filter,
                                   const QString& suggested, int filterIndex, int* chosenFilter) {
    const QStringList filters = dialogFilters(filter);
    QString selected =
        filterIndex >= 1 && filterIndex <= filters.size() ? filters[filterIndex - 1] : QString();
    const FileChoice choice =
        chooseFiles(parent_, title, startPath(filter, suggested, true), filters, selected,
                    QFileDialog::AnyFile, QFileDialog::AcceptSave);
    const QString path = pathWithItsOwnBytes(absoluteCleanPath(choice.files.value(0)));
    if (!choice.filter.isEmpty()) selected = choice.filter;
    if (chosenFilter) {
        const int chosen = int(filters.indexOf(selected));
        *chosenFilter = chosen >= 0 ? chosen + 1 : filterIndex;
    }
    remember(filter, path);
    return path;
}

} // namespace vrt
