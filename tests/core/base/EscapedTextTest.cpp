// Texts listed one to a field of a tab-separated line: control characters escaped, one way back.
#include "core/base/EscapedText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <utility>

using namespace vrt;

TEST(EscapedText, ControlCharactersAreEscapedAndTheRestIsAsItWas) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("08:05"), QStringLiteral("08:05")},
        {QStringLiteral("某某大厦 ZH-17"), QStringLiteral("某某大厦 ZH-17")},
        {QStringLiteral("08\n05"), QStringLiteral("08\\n05")},
        {QStringLiteral("a\tb\r\n"), QStringLiteral("a\\tb\\r\\n")},
        {QString(QChar(0)) + QChar(0x01) + QChar(0x1f) + QChar(0x7f) + QChar(0x85) + QChar(0x9f),
         QStringLiteral("\\x00\\x01\\x1f\\x7f\\x85\\x9f")},
        // A backslash doubled, so that a text holding "\n" itself reads back as that.
        {QStringLiteral("C:\\n\\"), QStringLiteral("C:\\\\n\\\\")},
        {QString(QChar(0xa0)) + QChar(0x2028), QString(QChar(0xa0)) + QChar(0x2028)},
        {QString(), QString()},
    };
    // One room for the escaped forms of a whole listing, as the tool keeps it from cell to cell.
    QString escaped;
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(escapedControlCharacters(text), shown);
        const QStringView view = escapedControlCharacters(QStringView(text), escaped);
        EXPECT_EQ(view, shown);
        // A text with nothing to escape is passed on as it stands, never copied.
        if (text == shown) {
            EXPECT_EQ(escapedControlCharacters(text).constData(), text.constData())
                << text.toStdString();
            EXPECT_EQ(view.utf16(), QStringView(text).utf16()) << text.toStdString();
        }
    }
}
