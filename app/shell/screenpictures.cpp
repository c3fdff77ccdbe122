#include "app/shell/screenpictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>

QPixmap ScreenPicture(const QString &resource)
{
    const QSize size = QImageReader(resource).size();
    return QIcon(resource).pixmap(size, qApp->devicePixelRatio());
}
