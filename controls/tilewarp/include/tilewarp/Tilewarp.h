// Gives a QMdiArea a composed background: a picture in one of five layouts and a logo over it.
#pragma once

#include "tilewarp/BackgroundComposer.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QSettings;

namespace tilewarp {

// Attached to the area it decorates, and destroyed with it. Setting a property only stores it;
// the background is composed again by Warpfit, which runs by itself whenever the area is resized.
// Without a picture Warpfit leaves the area's background as it is, logo included.
// The host keeps the properties with saveSettings and loadSettings, under their own names as keys.
class Tilewarp : public QObject {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture NOTIFY pictureChanged)
    Q_PROPERTY(QImage Logo READ logo WRITE setLogo NOTIFY logoChanged)
    Q_PROPERTY(
        tilewarp::AlignType LogoAlign READ logoAlign WRITE setLogoAlign NOTIFY logoAlignChanged)
    Q_PROPERTY(
        tilewarp::BackAlignType BackAlign READ backAlign WRITE setBackAlign NOTIFY backAlignChanged)
    Q_PROPERTY(
        QColor LogoMaskColor READ logoMaskColor WRITE setLogoMaskColor NOTIFY logoMaskColorChanged)

public:
    // Takes the area's present background colour as the colour under the picture.
    explicit Tilewarp(QMdiArea* area);

    QImage picture() const { return look_.picture; }
    void setPicture(const QImage& picture);
    QImage logo() const { return look_.logo; }
    void setLogo(const QImage& logo);
    AlignType logoAlign() const { return AlignType(look_.logoAlign); }
    // Values outside the type are kept as they are: every one but 0 places the logo, by the
    // column and row rules of AlignType.
    void setLogoAlign(AlignType align);
    BackAlignType backAlign() const { return BackAlignType(look_.backAlign); }
    void setBackAlign(BackAlignType align);
    QColor logoMaskColor() const { return look_.logoMaskColor; }
    void setLogoMaskColor(const QColor& color);

    // The colour the picture is laid out on, where it leaves the canvas uncovered.
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color) { backColor_ = color; }

    // Composes the background for the area's present size and sets it; does nothing while
    // there is no picture or the area has no size.
    Q_INVOKABLE void Warpfit();

    // The pictures are kept as PNG data (empty for none); LogoMaskColor as the colour number
    // red + 256 * green + 65536 * blue. All five keys are written, always.
    void saveSettings(QSettings& settings) const;
    // A key that is missing or unreadable leaves the new instance's default: LogoAlign 7,
    // BackAlign 4, LogoMaskColor 255 (pure red), no picture and the built-in logo.
    void loadSettings(QSettings& settings);

    static QImage builtInLogo();

signals:
    void pictureChanged();
    void logoChanged();
    void logoAlignChanged();
    void backAlignChanged();
    void logoMaskColorChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMdiArea> area_;
    BackgroundLook look_;
    QColor backColor_;
};

} // namespace tilewarp
