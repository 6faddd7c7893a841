#include "core/widgets/pill/ink_pill_slot_box.h"

#include <QAccessibleWidget>

namespace qb {

namespace {

// A slot is one object to assistive technology: a content that is a control of its own (a segment cell)
// speaks for it and the box is only its frame; any other content is read as the box's name, and the box
// is the button.
class SlotBoxAccessible : public QAccessibleWidget {
public:
    explicit SlotBoxAccessible(InkPillSlotBox* box) : QAccessibleWidget(box, QAccessible::Button) {}

    QAccessible::Role role() const override { return contentActs() ? QAccessible::Grouping : QAccessible::Button; }
    QString text(QAccessible::Text t) const override
    {
        QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !own.isEmpty() || contentActs())
            return own;
        QAccessibleInterface* content = QAccessible::queryAccessibleInterface(box()->content());
        return content ? content->text(QAccessible::Name) : own;
    }
    QStringList actionNames() const override { return contentActs() ? QStringList() : QStringList{pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && !contentActs())
            box()->press();
    }

private:
    InkPillSlotBox* box() const { return static_cast<InkPillSlotBox*>(widget()); }
    bool contentActs() const
    {
        QAccessibleInterface* content = QAccessible::queryAccessibleInterface(box()->content());
        QAccessibleActionInterface* actions = content ? content->actionInterface() : nullptr;
        return actions && actions->actionNames().contains(pressAction());
    }
};

QAccessibleInterface* slotBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qb::InkPillSlotBox") && object->isWidgetType())
        return new SlotBoxAccessible(static_cast<InkPillSlotBox*>(object));
    return nullptr;
}

void installSlotBoxFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(slotBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

InkPillSlotBox::InkPillSlotBox(QWidget* content, std::function<void()> press, QWidget* parent)
    : QWidget(parent), _content(content), _press(std::move(press))
{
    installSlotBoxFactory();
    _content->setParent(this);
    // The selector reads the raw pointer over its whole area, slots included.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _content->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : _content->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize InkPillSlotBox::sizeHint() const
{
    return _content->sizeHint();
}

void InkPillSlotBox::resizeEvent(QResizeEvent*)
{
    _content->setGeometry(rect());
}

} // namespace qb
