#include "widgets/accessibility/accessibleslider.h"

#include "widgets/accessibility/accessiblevaluewidget.h"
#include "widgets/scales/rxslider.h"

#include <QAccessible>

namespace {

class AccessibleScaleSlider : public AccessibleValueWidget
{
public:
    explicit AccessibleScaleSlider(RxSlider *slider) : AccessibleValueWidget(slider, QAccessible::Slider) { }

    QVariant currentValue() const override { return slider()->value(); }
    // Moving the slider from a screen reader is moving it as the program does: the page
    // hears of it through the slider's change event.
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    RxSlider *slider() const { return static_cast<RxSlider *>(widget()); }
};

} // namespace

QAccessibleInterface *NewAccessibleScaleSlider(RxSlider *slider)
{
    return new AccessibleScaleSlider(slider);
}

void AnnounceScaleValues(RxSlider *slider)
{
    QObject::connect(slider, &RxSlider::changed, slider, [slider] {
        QAccessibleValueChangeEvent event(slider, slider->value());
        QAccessible::updateAccessibility(&event);
    });
}
