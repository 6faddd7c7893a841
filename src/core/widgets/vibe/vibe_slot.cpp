#include "core/widgets/vibe/vibe_slot.h"

#include "core/widgets/pill/ink_pill_slot_box.h"

#include <QAccessibleWidget>
#include <QEvent>

namespace qb {

namespace {

// Speaks for the selector's slot box around a vibe slot: the box itself only knows how to be pressed.
class VibeSlotAccessible final : public QAccessibleWidget {
public:
    VibeSlotAccessible(InkPillSlotBox* box, VibeSlot* slot) : QAccessibleWidget(box, QAccessible::Button), _slot(slot)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? _slot->word() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = _slot->isSelected();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<InkPillSlotBox*>(widget())->press();
    }

private:
    VibeSlot* _slot;
};

QAccessibleInterface* vibeSlotFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(InkPillSlotBox::staticMetaObject.className()))
        return nullptr;
    auto* box = qobject_cast<InkPillSlotBox*>(object);
    auto* slot = box ? qobject_cast<VibeSlot*>(box->content()) : nullptr;
    return slot ? new VibeSlotAccessible(box, slot) : nullptr;
}

} // namespace

VibeSlot::VibeSlot(QString word, bool selected, QWidget* parent)
    : QWidget(parent), _word(std::move(word)), _selected(selected)
{
}

bool VibeSlot::event(QEvent* event)
{
    // Factories installed later are asked first: installed once the first slot box, which installs the
    // box's own, takes this view in.
    if (event->type() == QEvent::ParentChange && qobject_cast<InkPillSlotBox*>(parentWidget())) {
        static const bool installed = [] {
            QAccessible::installFactory(vibeSlotFactory);
            return true;
        }();
        Q_UNUSED(installed);
    }
    return QWidget::event(event);
}

} // namespace qb
