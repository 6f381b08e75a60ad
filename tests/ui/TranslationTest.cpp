// Qt's own buttons and dialogs speak Chinese once the program has installed Qt's translation.
#include "ui/app/Startup.h"

#include "UiTestSupport.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(QtTranslation, StandardButtonsAreChineseOnceInstalled) {
    ensureApp();
    if (!QFileInfo::exists(qtTranslationFile()))
        GTEST_SKIP() << qtTranslationFile().toStdString()
                     << " is not installed (Debian package qt6-translations-l10n)";
    const int before = static_cast<int>(qApp->findChildren<QTranslator*>().size());
    ASSERT_TRUE(installQtTranslation(*qApp));
    const QList<QTranslator*> installed = qApp->findChildren<QTranslator*>();
    EXPECT_EQ(installed.size(), before + 1);

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u"取消");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), u"确定");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), u"是(Y)");
    // The file dialog's own captions come from the same file.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), u"Look in:");

    // The other window tests expect nothing of the language: leave Qt's own texts as they were.
    for (QTranslator* t : installed) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace
