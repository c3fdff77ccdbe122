#pragma once

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

// A control whose value a screen reader reads and sets (a scale slider, a spin control):
// the widget's own interface with the value interface beside it, and the value also given
// as the control's text, which is what most screen readers speak.
class AccessibleValueWidget : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    AccessibleValueWidget(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return currentValue().toString();
        return QAccessibleWidget::text(type);
    }
};
