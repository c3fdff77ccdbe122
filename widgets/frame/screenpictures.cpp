#include "widgets/frame/screenpictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>

#include <cmath>

QPixmap ScreenPicture(const QString &resource)
{
    const qreal density = qApp->devicePixelRatio();
    // On an ordinary screen the picture is drawn as it is: it is read once, and its
    // denser variant not at all.
    if (density == 1.0)
        return QPixmap(resource);
    const QSize size = QImageReader(resource).size();
    // At a whole density (200 %) the variant of that density is drawn pixel for pixel.
    // Between two (150 %) the denser one is made smaller, never the plainer one larger:
    // QIcon does not make a picture larger, and would give the plain picture, blown up on
    // the screen.
    const qreal wholeDensity = std::ceil(density);
    QPixmap dense = QIcon(resource).pixmap(size, wholeDensity);
    if (wholeDensity == density)
        return dense;
    QPixmap scaled = dense.scaled(QSize(qRound(size.width() * density), qRound(size.height() * density)),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(density);
    return scaled;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const char *name : {":/volutrix-16.png", ":/volutrix.png", ":/volutrix-16@2x.png", ":/volutrix@2x.png"}) {
        // A picture read by its "@2x" name counts as twice as dense: here each is one of
        // its own size.
        QImage picture(QString::fromLatin1(name));
        picture.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
