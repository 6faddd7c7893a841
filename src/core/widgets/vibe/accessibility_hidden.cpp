#include "core/widgets/vibe/accessibility_hidden.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace qb {

namespace {

constexpr const char* kHiddenProperty = "qbAccessibleHidden";

class HiddenAccessible final : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {}; }
};

QAccessibleInterface* hiddenFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && hiddenFromAccessibility(widget) ? new HiddenAccessible(widget) : nullptr;
}

} // namespace

void hideFromAccessibility(QWidget* widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(hiddenFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kHiddenProperty, true);
}

bool hiddenFromAccessibility(const QWidget* widget)
{
    return widget->property(kHiddenProperty).toBool();
}

} // namespace qb
