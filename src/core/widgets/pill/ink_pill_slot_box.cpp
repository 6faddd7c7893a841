#include "core/widgets/pill/ink_pill_slot_box.h"

#include <QAccessibleWidget>

namespace qb {

namespace {

class SlotBoxAccessible : public QAccessibleWidget {
public:
    explicit SlotBoxAccessible(InkPillSlotBox* box) : QAccessibleWidget(box, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<InkPillSlotBox*>(widget())->press();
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
