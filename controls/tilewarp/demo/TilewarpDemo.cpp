// A small MDI host that shows a composed background: tilewarp_demo [options] [picture file].
#include "tilewarp/Tilewarp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSettings>

#include <memory>

namespace {

// The picture shown when none is named: sky, sun and hills, so each layout is easy to tell apart.
QImage samplePicture() {
    // Format_RGB32 starts with undefined pixels, so the sky fill has to cover the whole rectangle
    // before the sun and hills go on.
    QImage picture(480, 360, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(220, 235, 250));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 60));
    painter.drawEllipse(QPointF(380, 80), 40, 40);
    painter.setBrush(QColor(60, 140, 70));
    painter.drawEllipse(QPointF(120, 380), 220, 130);
    painter.setBrush(QColor(40, 110, 60));
    painter.drawEllipse(QPointF(400, 400), 200, 120);
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    // A pen 4 wide is centred on the line, so the inset of 2 puts the frame exactly on the
    // outermost 4 pixels. A layout that cuts off or repeats the picture shows it by the frame.
    painter.drawRect(picture.rect().adjusted(2, 2, -2, -2));
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows a composed background on an MDI window."));
    parser.addHelpOption();
    const QCommandLineOption backAlign(QStringLiteral("back-align"),
                                       QStringLiteral("Picture layout, 0 to 4."),
                                       QStringLiteral("n"));
    const QCommandLineOption logoAlign(QStringLiteral("logo-align"),
                                       QStringLiteral("Logo place, 0 (none) to 9."),
                                       QStringLiteral("n"));
    const QCommandLineOption settingsFile(
        QStringLiteral("settings"),
        QStringLiteral("Ini file the properties are read from and kept in."),
        QStringLiteral("file"));
    parser.addOptions({backAlign, logoAlign, settingsFile});
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("Background picture."));
    // Ends the program itself on a help request or an unknown option, so nothing below runs then.
    parser.process(app);

    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    window.setWindowTitle(QStringLiteral("Tilewarp"));
    // Owned by the area, so it is not deleted here.
    auto* background = new tilewarp::Tilewarp(area);

    // Stays null without the option; the save at the end depends on that.
    std::unique_ptr<QSettings> settings;
    if (parser.isSet(settingsFile)) {
        settings = std::make_unique<QSettings>(parser.value(settingsFile), QSettings::IniFormat);
        // Must come before the picture and the options below: it overwrites all five properties,
        // while the command line is meant to win over the stored values.
        background->loadSettings(*settings);
    }
    const QStringList pictures = parser.positionalArguments();
    if (!pictures.isEmpty()) {
        background->setPicture(QImage(pictures.first()));
    } else if (background->picture().isNull()) {
        // Used only if neither the command line nor the settings gave a picture. With a settings
        // file it is saved on exit and so found there on the next run.
        background->setPicture(samplePicture());
    }
    if (parser.isSet(backAlign)) {
        // Text that is no number gives 0, the natural size at the top left.
        background->setBackAlign(tilewarp::BackAlignType(parser.value(backAlign).toInt()));
    }
    if (parser.isSet(logoAlign)) {
        background->setLogoAlign(tilewarp::AlignType(parser.value(logoAlign).toInt()));
    }

    for (int i = 1; i <= 2; ++i) {
        auto* label = new QLabel(QStringLiteral("Window %1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        QMdiSubWindow* sub = area->addSubWindow(label);
        sub->resize(220, 140);
        // Puts the windows at x 40 and 290, which leaves 30 pixels of background between them.
        sub->move(40 + 250 * (i - 1), 40);
    }
    window.resize(900, 640);
    // The setters above only store values; the background is first composed when the viewport gets
    // its size.
    window.show();
    const int result = app.exec();
    // The window is still alive here, so its background object can still be read.
    if (settings) background->saveSettings(*settings);
    return result;
}
