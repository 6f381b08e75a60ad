// The help page and the README name every command the window carries out, so that neither falls
// behind when a command is added.
#include "UiTestSupport.h"

#include "core/app/CommandTable.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

QString fileText(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

TEST(WindowDocs, HelpAndReadmeNameEveryCommandTheWindowCarriesOut) {
    ensureApp();
    MainWindow window(std::make_unique<Session>());
    const QString help = fileText(QStringLiteral(":/vrt/help/index.html"));
    const QString readme = fileText(QStringLiteral(VRT_FIXTURES "/../../README.md"));
    int named = 0;
    for (const CommandEntry& c : commandTable()) {
        const QString key = QString::fromLatin1(c.key);
        // The recent files have no caption of their own.
        QString caption = QString::fromUtf16(c.caption);
        caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(u'&');
        if (!window.carriesOut(key) || caption.isEmpty()) continue;
        ++named;
        EXPECT_TRUE(help.contains(caption)) << "help page: " << caption.toStdString();
        EXPECT_TRUE(readme.contains(caption)) << "README: " << caption.toStdString();
    }
    EXPECT_GE(named, 20); // the registry was read: open, save, the tables, the curves, ...
}

} // namespace
