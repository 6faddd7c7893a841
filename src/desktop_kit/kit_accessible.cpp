#include "desktop_kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace qb {

namespace {

class KitAccessibleWidget : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    KitAccessibleWidget(QWidget* widget, KitAccessibleControl* control)
        : QAccessibleWidget(widget, control->accessibleRole()), _control(control)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return _control->accessibleText();
        if (kind == QAccessible::Value && !_control->accessibleValueText().isEmpty())
            return _control->accessibleValueText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State out = QAccessibleWidget::state();
        _control->accessibleState(out);
        return out;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(_control->accessiblePressName());
        return names;
    }

    void doAction(const QString& action) override
    {
        // A press is understood under either name, as Qt's own buttons do.
        if ((action == _control->accessiblePressName() || action == pressAction()) && pressable())
            _control->accessiblePress();
        else
            QAccessibleWidget::doAction(action);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && _control->accessibleValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return valueOf(&KitAccessibleControl::Value::current); }
    QVariant minimumValue() const override { return valueOf(&KitAccessibleControl::Value::minimum); }
    QVariant maximumValue() const override { return valueOf(&KitAccessibleControl::Value::maximum); }
    QVariant minimumStepSize() const override { return valueOf(&KitAccessibleControl::Value::step); }

    void setCurrentValue(const QVariant& value) override
    {
        if (widget()->isEnabled() && _control->accessibleValue())
            _control->setAccessibleValue(value.toDouble());
    }

private:
    // A control may stand disabled while its widget is enabled (a tap area without an action).
    bool pressable() const { return widget()->isEnabled() && !state().disabled; }

    QVariant valueOf(double KitAccessibleControl::Value::*field) const
    {
        const auto value = _control->accessibleValue();
        return value ? QVariant((*value).*field) : QVariant();
    }

    KitAccessibleControl* _control;
};

QAccessibleInterface* kitAccessibleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* control = dynamic_cast<KitAccessibleControl*>(object);
    return widget && control ? new KitAccessibleWidget(widget, control) : nullptr;
}

} // namespace

KitAccessibleControl::KitAccessibleControl()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString KitAccessibleControl::accessiblePressName() const
{
    return QAccessibleActionInterface::pressAction();
}

void KitAccessibleControl::announceValue(QObject* widget, double value)
{
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}

void KitAccessibleControl::announceState(QObject* widget, QAccessible::State changed)
{
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace qb
