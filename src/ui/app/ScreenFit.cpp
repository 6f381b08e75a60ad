// The screen fitting of top-level windows: their needed size against the screen's room, and the
// scroll area their content moves into when it needs more.
#include "ui/app/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vrt {

namespace {

// The window frame is known only once a window manager has drawn it: a title bar and borders as
// the common ones draw them.
constexpr int FrameWidth = 12;
constexpr int FrameHeight = 40;

// The screen the window opens on: a dialog not shown yet opens over its parent's window.
const QScreen* screenOf(const QWidget& window) {
    if (!window.windowHandle() && window.parentWidget())
        return window.parentWidget()->window()->screen();
    return window.screen();
}

QSize roomFor(const QWidget& window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return {};
    return screen->availableGeometry().size() - QSize(FrameWidth, FrameHeight);
}

bool fixedSize(const QWidget& w) {
    return w.minimumSize() == w.maximumSize();
}

// The size the window's content asks for: its fixed size, the size it was given, or its layout's.
QSize neededSize(const QWidget& window) {
    if (fixedSize(window)) return window.minimumSize();
    QSize need = window.sizeHint().expandedTo(window.minimumSizeHint());
    if (window.testAttribute(Qt::WA_Resized)) need = need.expandedTo(window.size());
    return need;
}

// `need` within `room`, with a scroll bar's width for each direction that scrolls.
QSize boundedSize(QSize need, const QSize& room, int bar) {
    bool across = false, down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = need.width() + (down ? bar : 0) > room.width();
        down = need.height() + (across ? bar : 0) > room.height();
    }
    return QSize(need.width() + (down ? bar : 0), need.height() + (across ? bar : 0))
        .boundedTo(room);
}

const char* const ScrollName = "screenFitScroll";

// Moves the window's content (its layout, or the children it places itself) into a scroll area
// that becomes the window's only child.
void moveContentIntoScrollArea(QWidget& window, const QSize& need) {
    auto* content = new QWidget;
    bool resizable = false;
    if (QLayout* layout = window.layout()) {
        // The layout takes its widgets along; a fixed-size layout keeps the content at its size.
        resizable = layout->sizeConstraint() != QLayout::SetFixedSize;
        content->setLayout(layout);
        if (resizable) content->setMinimumSize(layout->minimumSize());
    } else {
        const QObjectList children = window.children(); // a copy: reparenting changes the list
        for (QObject* child : children)
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) w->setParent(content);
        content->setFixedSize(need);
    }
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QString::fromLatin1(ScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(resizable);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

void fitNow(QWidget& window) {
    const QSize room = roomFor(window);
    if (room.isEmpty()) return;
    auto* scroll =
        window.findChild<QScrollArea*>(QString::fromLatin1(ScrollName), Qt::FindDirectChildrenOnly);
    const bool fixed = fixedSize(window);
    const QSize need = scroll && scroll->widget()
                           ? scroll->widget()->sizeHint().expandedTo(scroll->widget()->size())
                           : neededSize(window);
    if (!scroll) {
        if (need.width() <= room.width() && need.height() <= room.height()) return;
        moveContentIntoScrollArea(window, need);
    }
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const QSize size = boundedSize(need, room, bar);
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (fixed)
        window.setFixedSize(size);
    else
        window.resize(size);
}

// Fits the window again as it is shown, and keeps it within the screen's room.
class RefitOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<QWidget*>(watched)) {
                fitNow(*window);
                keepOnScreen(*window);
            }
        return false;
    }

private:
    static void keepOnScreen(QWidget& window) {
        const QScreen* screen = window.screen();
        if (!screen) return;
        const QRect room = screen->availableGeometry();
        QRect frame = window.frameGeometry();
        if (room.contains(frame)) return;
        frame.moveRight(std::min(frame.right(), room.right()));
        frame.moveBottom(std::min(frame.bottom(), room.bottom()));
        frame.moveLeft(std::max(frame.left(), room.left()));
        frame.moveTop(std::max(frame.top(), room.top()));
        window.move(frame.topLeft());
    }
};

} // namespace

void fitToScreen(QWidget& window) {
    fitNow(window);
    const QString name = QStringLiteral("screenFitOnShow");
    if (window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* refit = new RefitOnShow(&window);
    refit->setObjectName(name);
    window.installEventFilter(refit);
}

} // namespace vrt
