#include "widgets/accessibility/accessiblespin.h"

#include "widgets/accessibility/accessiblevaluewidget.h"
#include "widgets/scales/updown.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace {

class AccessibleSpinControl : public AccessibleValueWidget
{
public:
    explicit AccessibleSpinControl(UpDown *spin) : AccessibleValueWidget(spin, QAccessible::SpinBox) { }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    // The arrows are clicked as the user clicks them, so that the scale hears of it the
    // same way.
    void doAction(const QString &actionName) override
    {
        if (actionName == increaseAction())
            spin()->clickArrow(UpDown::Arrow::Up);
        else if (actionName == decreaseAction())
            spin()->clickArrow(UpDown::Arrow::Down);
        else
            QAccessibleWidget::doAction(actionName);
    }

    QVariant currentValue() const override { return spin()->position(); }
    // A position asked for is reached click by click, each one what a click on the arrow
    // does; the ends stop it.
    void setCurrentValue(const QVariant &value) override
    {
        const int wanted = value.toInt();
        for (int clicks = 0; clicks <= UpDown::Maximum && spin()->position() != wanted; ++clicks) {
            const int before = spin()->position();
            spin()->clickArrow(wanted > before ? UpDown::Arrow::Up : UpDown::Arrow::Down);
            if (spin()->position() == before)
                break;
        }
    }
    QVariant maximumValue() const override { return UpDown::Maximum; }
    QVariant minimumValue() const override { return UpDown::Minimum; }
    QVariant minimumStepSize() const override { return UpDown::Increment; }

private:
    UpDown *spin() const { return static_cast<UpDown *>(widget()); }
};

} // namespace

QAccessibleInterface *NewAccessibleSpinControl(UpDown *spin)
{
    return new AccessibleSpinControl(spin);
}

void AnnounceSpinPositions(UpDown *spin)
{
    QObject::connect(spin, &UpDown::clicked, spin, [spin] {
        QAccessibleValueChangeEvent event(spin, spin->position());
        QAccessible::updateAccessibility(&event);
    });
}
