// The QMdiArea background helper: its properties, their settings and the recomposition on resize.
#include "tilewarp/Tilewarp.h"

#include <QBuffer>
#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>

#include <optional>

namespace tilewarp {

namespace {

// Red 255, green 0, blue 0: the same colour as the initial mask in BackgroundLook.
constexpr int DefaultMaskColorNumber = 255;

// A null image becomes empty data, which storedImage reads back as "no image" rather than as
// unreadable.
QByteArray pngData(const QImage& image) {
    if (image.isNull()) return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Red is the lowest byte, the reverse of QRgb, and alpha is dropped. For example (52, 101, 164)
// gives 52 + 25856 + 10747904 = 10773812.
int colorNumber(const QColor& color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

// Undoes colorNumber: 10773812 is 0xA46534, giving red 0x34, green 0x65, blue 0xA4. Bits above the
// third byte are ignored, so the caller checks the range first.
QColor colorOfNumber(int number) {
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

std::optional<int> storedNumber(const QSettings& settings, const QString& key) {
    bool ok = false;
    const int number = settings.value(key).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// An image stored under key: none when the key holds no data; nullopt when it is missing or holds
// data that is no picture.
std::optional<QImage> storedImage(const QSettings& settings, const QString& key) {
    // Tells a missing key from one stored empty, since both would give empty data below.
    if (!settings.contains(key)) return std::nullopt;
    const QByteArray data = settings.value(key).toByteArray();
    if (data.isEmpty()) return QImage();
    QImage image;
    if (!image.loadFromData(data)) return std::nullopt;
    return image;
}

} // namespace

// The back colour has to be read now, because the first Warpfit replaces the area's brush with an
// image.
Tilewarp::Tilewarp(QMdiArea* area) : QObject(area), area_(area) {
    look_.logo = builtInLogo();
    const QBrush background = area->background();
    // Only a solid brush is described by its colour alone; for other styles the palette's dark
    // colour stands in.
    backColor_ = background.style() == Qt::SolidPattern ? background.color()
                                                        : area->palette().color(QPalette::Dark);
    area->viewport()->installEventFilter(this);
}

// Signals on every call, even for an equal picture, unlike the number and colour setters below.
void Tilewarp::setPicture(const QImage& picture) {
    look_.picture = picture;
    emit pictureChanged();
}

void Tilewarp::setLogo(const QImage& logo) {
    look_.logo = logo;
    emit logoChanged();
}

void Tilewarp::setLogoAlign(AlignType align) {
    if (look_.logoAlign == align) return;
    look_.logoAlign = align;
    emit logoAlignChanged();
}

void Tilewarp::setBackAlign(BackAlignType align) {
    if (look_.backAlign == align) return;
    look_.backAlign = align;
    emit backAlignChanged();
}

void Tilewarp::setLogoMaskColor(const QColor& color) {
    if (look_.logoMaskColor == color) return;
    look_.logoMaskColor = color;
    emit logoMaskColorChanged();
}

void Tilewarp::Warpfit() {
    // A hidden or collapsed area has nothing to show; its next resize composes again.
    if (!area_ || area_->viewport()->size().isEmpty()) return;
    // Without a background picture the area keeps what it shows, logo and all.
    if (look_.picture.isNull()) return;
    // The image is as large as the viewport, so the textured brush fills it without a visible
    // repeat.
    area_->setBackground(QBrush(composeBackground(look_, area_->viewport()->size(), backColor_)));
}

void Tilewarp::saveSettings(QSettings& settings) const {
    settings.setValue(QStringLiteral("Picture"), pngData(look_.picture));
    settings.setValue(QStringLiteral("Logo"), pngData(look_.logo));
    settings.setValue(QStringLiteral("LogoAlign"), look_.logoAlign);
    settings.setValue(QStringLiteral("BackAlign"), look_.backAlign);
    settings.setValue(QStringLiteral("LogoMaskColor"), colorNumber(look_.logoMaskColor));
}

void Tilewarp::loadSettings(QSettings& settings) {
    setPicture(storedImage(settings, QStringLiteral("Picture")).value_or(QImage()));
    // A logo stored as empty is a null image inside a filled optional, so a removed logo stays
    // removed; only a missing or unreadable one brings back the built-in logo.
    setLogo(storedImage(settings, QStringLiteral("Logo")).value_or(builtInLogo()));
    setLogoAlign(
        AlignType(storedNumber(settings, QStringLiteral("LogoAlign")).value_or(BottomLeft)));
    // Any whole number is kept, even one outside the enum: a stored 12 stays 12 and lays out no
    // picture.
    setBackAlign(BackAlignType(
        storedNumber(settings, QStringLiteral("BackAlign")).value_or(StretchedInProportion)));
    const std::optional<int> mask = storedNumber(settings, QStringLiteral("LogoMaskColor"));
    // Without this check 0x1000000 would lose its top byte in colorOfNumber and turn into black;
    // it falls back to pure red instead.
    const bool maskIsColour = mask && *mask >= 0 && *mask <= 0xFFFFFF;
    setLogoMaskColor(colorOfNumber(maskIsColour ? *mask : DefaultMaskColorNumber));
}

// Drawn in blues and white only, so the default red mask removes none of it.
QImage Tilewarp::builtInLogo() {
    // A tile bent by a wave, on a transparent ground.
    QImage logo(56, 56, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 40, 80), 2));
    painter.setBrush(QColor(52, 101, 164));
    painter.drawRoundedRect(QRectF(3, 3, 50, 50), 9, 9);
    QPainterPath wave;
    wave.moveTo(10, 34);
    wave.cubicTo(20, 14, 30, 46, 46, 22);
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
    return logo;
}

bool Tilewarp::eventFilter(QObject* watched, QEvent* event) {
    // The viewport already has its new size when this event arrives, so Warpfit can measure it.
    // The event is then passed on, not consumed.
    if (event->type() == QEvent::Resize && area_ && watched == area_->viewport()) Warpfit();
    return QObject::eventFilter(watched, event);
}

} // namespace tilewarp
