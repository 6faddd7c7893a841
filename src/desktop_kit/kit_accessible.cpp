/*
 * Describes painted controls and texts to assistive technology. Qt hands each object to one
 * factory, which picks a hidden, a control or a text node by the widget's mark and mixin; the
 * mixins' constructors and hideFromAccessibility() install it. The control and text nodes keep no
 * copy of what they report but ask the widget each time. Text inside a button-like control is told
 * once: speakingControlOf() finds that control, the text's own node turns invisible, and its words
 * go into the control's description.
 */
#include "desktop_kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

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
        // A name set on the widget wins over the control's own text. For the value the control
        // comes first, and for the description Qt's answer does, so the search through the child
        // texts runs only when that is empty.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return _control->accessibleText();
        if (kind == QAccessible::Value && !_control->accessibleValueText().isEmpty())
            return _control->accessibleValueText();
        const QString own = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Description && own.isEmpty())
            return _control->accessibleDescription();
        return own;
    }

    QAccessible::State state() const override
    {
        QAccessible::State out = QAccessibleWidget::state();
        // The control amends Qt's state in place, so a disabled flag it sets here also reaches
        // pressable() and takes the press away.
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
        // Offered only while the control has a value, so that a plain button is not taken for a
        // slider.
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

    // The member pointer picks the field, so one function serves all four getters; without a value
    // the answer is an invalid QVariant, not 0.
    QVariant valueOf(double KitAccessibleControl::Value::*field) const
    {
        const auto value = _control->accessibleValue();
        return value ? QVariant((*value).*field) : QVariant();
    }

    // The same object as the widget, seen through its other base, so it is not owned here.
    KitAccessibleControl* _control;
};

// Painted words, as a static-text node; left out where a control around them reads them.
class KitAccessibleText : public QAccessibleWidget {
public:
    KitAccessibleText(QWidget* widget, KitReadableText* text)
        : QAccessibleWidget(widget, QAccessible::StaticText), _text(text)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return _text->readableText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::Role role() const override
    {
        return _text->isHeading() ? QAccessible::Heading : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State out = QAccessibleWidget::state();
        // Otherwise the words would be read twice, here and with the control.
        if (speakingControlOf(widget()))
            out.invisible = true;
        return out;
    }

private:
    KitReadableText* _text;
};

// The roles of controls that are named by what they hold.
bool readsContent(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

constexpr const char* kHiddenProperty = "qbAccessibleHidden";

// Reporting no children also cuts off what lies inside the widget: a walk down the tree ends here.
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

// One factory for all three, so that a hidden control or text stays hidden whatever was made first.
QAccessibleInterface* kitAccessibleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Asked before the mixins, since a hidden widget may carry one of them too.
    if (hiddenFromAccessibility(widget))
        return new HiddenAccessible(widget);
    if (auto* control = dynamic_cast<KitAccessibleControl*>(object))
        return new KitAccessibleWidget(widget, control);
    if (auto* text = dynamic_cast<KitReadableText*>(object))
        return new KitAccessibleText(widget, text);
    // Null leaves the object to Qt's other factories, so ordinary widgets keep their stock nodes.
    return nullptr;
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Where `widget` starts in `control`, for reading top to bottom, then from the start of the line.
std::pair<int, int> readingPlace(const QWidget* widget, const QWidget* control)
{
    const QPoint at = widget->mapTo(control, QPoint());
    return {at.y(), at.x()};
}

} // namespace

KitAccessibleControl::KitAccessibleControl()
{
    installFactory();
}

KitReadableText::KitReadableText()
{
    installFactory();
}

QString KitAccessibleControl::accessibleDescription() const
{
    // A cast across to the widget side of the object; null when the mixin sits on something that
    // is no widget.
    const auto* self = dynamic_cast<const QWidget*>(this);
    if (!self || !readsContent(accessibleRole()))
        return {};
    QList<QWidget*> texts;
    for (QWidget* widget : self->findChildren<QWidget*>()) {
        const auto* text = dynamic_cast<const KitReadableText*>(widget);
        // A text belongs here only when this is its nearest speaking control, so the words of a
        // button nested inside are not taken. Visibility is judged up to this control, so a hidden
        // page around it does not empty the description.
        if (text && speakingControlOf(widget) == self && widget->isVisibleTo(self) &&
            !hiddenFromAccessibility(widget) && !text->readableText().isEmpty())
            texts.append(widget);
    }
    // A text at x 50, y 10 comes before one at x 0, y 30, as y is compared first.
    std::stable_sort(texts.begin(), texts.end(), [self](const QWidget* a, const QWidget* b) {
        return readingPlace(a, self) < readingPlace(b, self);
    });
    const QString name = self->accessibleName().isEmpty() ? accessibleText() : self->accessibleName();
    QStringList rest;
    for (const QWidget* widget : std::as_const(texts)) {
        const QString words = dynamic_cast<const KitReadableText*>(widget)->readableText();
        // Words already in the name are dropped: the name "Delete chat" with the texts "Delete
        // chat", "Everyone" and "12 files" gives "Everyone, 12 files".
        if (!name.contains(words))
            rest.append(words);
    }
    return rest.join(QStringLiteral(", "));
}

QWidget* speakingControlOf(const QWidget* widget)
{
    // A reader named by the text itself wins over the parents, whatever its role.
    if (const auto* text = dynamic_cast<const KitReadableText*>(widget); text && text->readBy())
        return text->readBy();
    for (QWidget* above = widget->parentWidget(); above && !above->isWindow(); above = above->parentWidget()) {
        const auto* control = dynamic_cast<const KitAccessibleControl*>(above);
        // Controls of other roles are passed over and the walk goes on, so a text in a slider
        // inside a button still belongs to the button. The window itself is not asked.
        if (control && readsContent(control->accessibleRole()))
            return above;
    }
    return nullptr;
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
    // The set bits say which states changed, not their new values; those are read from state().
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void hideFromAccessibility(QWidget* widget)
{
    // Needed here too, as the widget may be a plain one with neither mixin. Qt keeps the node it
    // has made for an object, so the mark has to come before the first query.
    installFactory();
    widget->setProperty(kHiddenProperty, true);
}

bool hiddenFromAccessibility(const QWidget* widget)
{
    // A widget never marked has no such property, and the invalid QVariant reads as false.
    return widget->property(kHiddenProperty).toBool();
}

} // namespace qb
