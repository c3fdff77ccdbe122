#include "platform/desktop/layoutface.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sans-serif families with metrics near the layout face: clones of Arial's metrics,
// Windows's own interface faces, then common free sans-serif faces. (A list, since
// neither system says which of its faces are sans-serif.)
const char16_t *const SansSerifFamilies[] = {
    u"Liberation Sans",       u"Arimo",     u"Arial",     u"Tahoma",
    u"Nimbus Sans",           u"Helvetica", u"FreeSans",  u"Segoe UI",
    u"DejaVu Sans Condensed", u"Verdana",   u"Noto Sans", u"Open Sans",
    u"DejaVu Sans",
};

// The widest caption of page 1: 187 pixels wide in the layout face at 11 pixels (its twin
// Liberation Sans on Linux; within 3 pixels of that on Windows).
constexpr char16_t SampleText[] = u"Teneur en Nicotine par cigarette (mg) :";
constexpr double SampleWidth = 187;

// How far a face at 11 pixels stands from the layout face: the difference of the sample's
// widths and the excess of its lines over the layout's, each as a share of the layout's.
double distanceFromLayoutFace(const QString &family)
{
    QFont font(family);
    font.setPixelSize(LayoutFontPixels);
    const QFontMetrics metrics(font);
    const double width = metrics.horizontalAdvance(QString::fromUtf16(SampleText));
    const double excessHeight = std::max(0, metrics.height() - LayoutLinePixels);
    return std::abs(width - SampleWidth) / SampleWidth + excessHeight / LayoutLinePixels;
}

} // namespace

QString NearestSansSerifFamily()
{
    QString nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const char16_t *candidate : SansSerifFamilies) {
        const QString family = QString::fromUtf16(candidate);
        if (!FamilyInstalled(family))
            continue;
        const double distance = distanceFromLayoutFace(family);
        if (distance < nearestDistance) {
            nearest = family;
            nearestDistance = distance;
        }
    }
    if (!nearest.isEmpty())
        return nearest;
    QFont sansSerif;
    sansSerif.setStyleHint(QFont::SansSerif);
    sansSerif.setFamilies(QStringList {QStringLiteral("sans-serif")});
    return QFontInfo(sansSerif).family();
}
