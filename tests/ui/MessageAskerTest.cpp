// The program's message boxes: buttons, default and answers; the file dialogs' filters.
#include "ui/app/MessageAsker.h"
#include "support/WidgetTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Presses the given button of the message box that is about to show, after checking it.
void pressWhenShown(QMessageBox::StandardButton press, QMessageBox::StandardButton expectDefault,
                    int expectButtons, bool* checked) {
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        *checked = box->defaultButton() == box->button(expectDefault) &&
                   box->buttons().size() == expectButtons;
        box->button(press)->click();
    });
}

TEST(MessageAsker, QuestionsOfferTheirButtonsAndAnswerWithThePressedOne) {
    ensureApp();
    MessageAsker asker;
    bool checked = false;
    pressWhenShown(QMessageBox::Cancel, QMessageBox::Yes, 3, &checked);
    EXPECT_EQ(asker.ask("提示", "文件没有保存！保存否？", Buttons::YesNoCancel, Answer::Yes,
                        Icon::Exclamation),
              Answer::Cancel);
    EXPECT_TRUE(checked);
    pressWhenShown(QMessageBox::Yes, QMessageBox::No, 2, &checked);
    EXPECT_EQ(asker.ask("提示", "数据文件后缀名为vrt..bin是否改为vrt？", Buttons::YesNo, Answer::No,
                        Icon::Exclamation),
              Answer::Yes);
    EXPECT_TRUE(checked);
}

TEST(MessageAsker, BoxesAreWideEnoughForTheirTitles) {
    ensureApp();
    MessageAsker asker;
    const std::pair<QString, QString> cases[] = {
        {"提示", "当前文件为空！"},
        {"一个比正文长得多的标题，窗口要放得下它", "空"},
    };
    for (const auto& [title, text] : cases) {
        int width = 0, atLeast = messageBoxMinimumWidth(title);
        QTimer::singleShot(0, [&width] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        asker.tell(title, text, Icon::Exclamation);
        EXPECT_GE(width, atLeast) << title.toStdString();
        EXPECT_GT(atLeast, QFontMetrics(QApplication::font()).horizontalAdvance(title));
    }
}

TEST(MessageAsker, FileFiltersBecomeDialogEntries) {
    EXPECT_EQ(dialogFilters("All files(*.*)|*.*|vrt , vmk|*.vrt;*.vmk|zph| *.zph "),
              (QStringList{"All files(*.*) (*.*)", "vrt , vmk (*.vrt *.vmk)", "zph (*.zph)"}));
}

} // namespace
