// Message boxes and file dialogs.
#include "ui/app/MessageAsker.h"

#include "core/base/NativePath.h"
#include "core/files/FileDialogs.h"
#include "core/files/RecentFiles.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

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

QString MessageAsker::startPath(const QString& filter, const QString& suggested) const {
    const QString testFolder = testFolder_ ? testFolder_() : QString();
    if (!folderStore_) return dialogStartPath(QString(), suggested, testFolder);
    return DialogFolders(*folderStore_).startPath(dialogFileKind(filter), suggested, testFolder);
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
    const QString path = pathWithItsOwnBytes(absoluteCleanPath(
        QFileDialog::getOpenFileName(parent_, title, startPath(filter, QString()),
                                     filters.join(QStringLiteral(";;")), &selected)));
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
         QFileDialog::getOpenFileNames(parent_, title, startPath(filter, QString()),
                                       filters.join(QStringLiteral(";;")), &selected))
        paths << pathWithItsOwnBytes(absoluteCleanPath(path));
    if (!paths.isEmpty()) remember(filter, paths.front());
    return paths;
}

QString MessageAsker::saveFileName(const QString& title, const QString& filter,
                                   const QString& suggested, int filterIndex, int* chosenFilter) {
    const QStringList filters = dialogFilters(filter);
    QString selected =
        filterIndex >= 1 && filterIndex <= filters.size() ? filters[filterIndex - 1] : QString();
    // The program asks its own question before it overwrites a file.
    const QString path = pathWithItsOwnBytes(absoluteCleanPath(QFileDialog::getSaveFileName(
        parent_, title, startPath(filter, suggested), filters.join(QStringLiteral(";;")), &selected,
        QFileDialog::DontConfirmOverwrite)));
    if (chosenFilter) {
        const int chosen = int(filters.indexOf(selected));
        *chosenFilter = chosen >= 0 ? chosen + 1 : filterIndex;
    }
    remember(filter, path);
    return path;
}

} // namespace vrt
