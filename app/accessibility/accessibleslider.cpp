/*
 * Links a scale slider to Qt's accessibility layer in both directions. Assistive technology reads
 * and sets the value through an AccessibleScaleSlider, while AnnounceScaleValues sends an event
 * for each change the slider signals.
 */
#include "app/accessibility/accessibleslider.h"
#include "followup/scaleslider.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace {

class AccessibleScaleSlider : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleScaleSlider(RxSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) { }

    // The object has two base classes at different addresses, and the caller gets an untyped
    // pointer. The cast to QAccessibleValueInterface must therefore come before the conversion to
    // void.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return slider()->value(); }
    // Moving the slider from a screen reader is moving it as the program does: the page
    // hears of it through the slider's change event.
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The downcast holds because the constructor accepts nothing but an RxSlider.
    RxSlider *slider() const { return static_cast<RxSlider *>(widget()); }
};

} // namespace

QAccessibleInterface *NewAccessibleScaleSlider(RxSlider *slider)
{
    return new AccessibleScaleSlider(slider);
}

void AnnounceScaleValues(RxSlider *slider)
{
    // The slider is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards. Call this once for each slider: a second call adds a second
    // connection and repeats every announcement.
    QObject::connect(slider, &RxSlider::changed, slider, [slider] {
        QAccessibleValueChangeEvent event(slider, slider->value());
        QAccessible::updateAccessibility(&event);
    });
}
