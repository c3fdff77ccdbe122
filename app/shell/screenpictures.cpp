#include "app/shell/screenpictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>

QPixmap ScreenPicture(const QString &resource)
{
    const qreal density = qApp->devicePixelRatio();
    // On an ordinary screen the picture is drawn as it is: it is read once, and its
    // denser variant not at all.
    if (density == 1.0)
        return QPixmap(resource);
    const QSize size = QImageReader(resource).size();
    return QIcon(resource).pixmap(size, density);
}
