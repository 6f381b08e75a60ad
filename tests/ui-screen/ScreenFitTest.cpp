// The fitting of a window to the screen of 1024 x 700: a window that fits stays as it was; one
// that does not, placed by hand or laid out, fixed or not, or grown after it was fitted, opens
// within the screen with its content in a scroll area, each part still there and shown or
// hidden as before.
#include "ui/app/ScreenFit.h"

#include "support/WidgetTestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

QScrollArea* scrollOf(QWidget& window) {
    return window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

bool withinScreen(QWidget& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

// A dialog with a button at the far corner of `content`, placed by hand or laid out.
struct Built {
    std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
    QPushButton* corner = nullptr;
    QLabel* hidden = nullptr;
};

Built byHand(QSize content) {
    Built b;
    b.dialog->setFixedSize(content);
    b.corner = new QPushButton(QStringLiteral("退出"), b.dialog.get());
    b.corner->setGeometry(content.width() - 90, content.height() - 40, 80, 30);
    b.hidden = new QLabel(QStringLiteral("hidden"), b.dialog.get());
    b.hidden->hide();
    return b;
}

Built laidOut(QSize content, bool fixed) {
    Built b;
    auto* layout = new QVBoxLayout(b.dialog.get());
    if (fixed) layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* body = new QLabel(QStringLiteral("body"));
    body->setMinimumSize(content);
    layout->addWidget(body);
    b.hidden = new QLabel(QStringLiteral("hidden"));
    layout->addWidget(b.hidden);
    b.hidden->hide();
    b.corner = new QPushButton(QStringLiteral("退出"));
    b.corner->setFixedWidth(80);
    layout->addWidget(b.corner, 0, Qt::AlignRight);
    return b;
}

} // namespace

TEST(ScreenFit, LargeWindowsScrollWithinTheScreenAndSmallOnesStayAsTheyWere) {
    ensureApp();
    struct Case {
        const char* name;
        std::function<Built()> build;
        bool scrolls;
    };
    const Case cases[] = {
        {"by hand, larger both ways",
         [] {
             return byHand({1282, 733});
         },
         true},
        {"by hand, wider only",
         [] {
             return byHand({1300, 300});
         },
         true},
        {"by hand, small",
         [] {
             return byHand({353, 221});
         },
         false},
        {"laid out fixed, taller",
         [] {
             return laidOut({400, 900}, true);
         },
         true},
        {"laid out, wider",
         [] {
             return laidOut({1400, 200}, false);
         },
         true},
        {"laid out, small",
         [] {
             return laidOut({300, 200}, true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = c.build();
        const QSize before = b.dialog->sizeHint().expandedTo(b.dialog->minimumSize());
        fitToScreen(*b.dialog);
        b.dialog->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(withinScreen(*b.dialog))
            << b.dialog->frameGeometry().width() << " x " << b.dialog->frameGeometry().height();
        QScrollArea* scroll = scrollOf(*b.dialog);
        EXPECT_EQ(scroll != nullptr, c.scrolls);
        if (scroll) {
            EXPECT_TRUE(scroll->isAncestorOf(b.corner));
            EXPECT_TRUE(scroll->isAncestorOf(b.hidden));
            // The scroll area reaches the corner.
            scroll->ensureWidgetVisible(b.corner);
            const QRect shown(b.corner->mapTo(scroll->viewport(), QPoint(0, 0)), b.corner->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
        } else {
            EXPECT_EQ(b.dialog->size(), before);
        }
        EXPECT_TRUE(b.corner->isVisible());
        EXPECT_FALSE(b.hidden->isVisible());
        b.dialog->hide();
    }
}

TEST(ScreenFit, AWindowWhoseContentGrewAfterItWasFittedIsFittedAgainAsItIsShown) {
    ensureApp();
    Built b = laidOut({300, 200}, true);
    fitToScreen(*b.dialog);
    EXPECT_EQ(scrollOf(*b.dialog), nullptr);
    auto* more = new QLabel(QStringLiteral("more"));
    more->setMinimumSize(500, 900);
    b.dialog->layout()->addWidget(more);
    b.dialog->show();
    QCoreApplication::processEvents();
    ASSERT_NE(scrollOf(*b.dialog), nullptr);
    EXPECT_TRUE(scrollOf(*b.dialog)->isAncestorOf(more));
    EXPECT_TRUE(withinScreen(*b.dialog));
}
