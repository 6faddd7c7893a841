#include "desktop_kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace qb {

namespace {

class KitAccessibleWidget : public QAccessibleWidget {
public:
    KitAccessibleWidget(QWidget* widget, KitAccessibleControl* control)
        : QAccessibleWidget(widget, control->accessibleRole()), _control(control)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return _control->accessibleText();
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
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && widget()->isEnabled())
            _control->accessiblePress();
        else
            QAccessibleWidget::doAction(action);
    }

private:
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

void KitAccessibleControl::announceState(QObject* widget, QAccessible::State changed)
{
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace qb
