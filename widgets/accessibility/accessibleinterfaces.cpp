/*
 * Registers with Qt a factory that recognises the scales' two widget types by class name and
 * builds the accessible interface of each.
 */
#include "widgets/accessibility/accessibleinterfaces.h"

#include "widgets/accessibility/accessibleslider.h"
#include "widgets/accessibility/accessiblespin.h"
#include "widgets/scales/rxslider.h"
#include "widgets/scales/updown.h"

#include <QAccessible>

namespace {

QAccessibleInterface *interfaceOfOurWidgets(const QString &className, QObject *object)
{
    if (className == QLatin1String(RxSlider::staticMetaObject.className()))
        return NewAccessibleScaleSlider(static_cast<RxSlider *>(object));
    if (className == QLatin1String(UpDown::staticMetaObject.className()))
        return NewAccessibleSpinControl(static_cast<UpDown *>(object));
    // Null passes the object on, so that Qt tries its other factories and other widgets keep their
    // usual interface.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    // The initialiser of a static local runs once, which keeps a second call from installing the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceOfOurWidgets);
        return true;
    }();
    Q_UNUSED(installed);
}
