#include "core/widgets/states/state_action.h"

#include "desktop_kit/kit_text.h"

namespace qb {

StateAction::StateAction(const QString& label, std::function<void()> onPressed, bool ghost, QWidget* icon,
                         QWidget* parent)
    : KitButton(ghost ? Variant::ghost : Variant::outline, label, parent)
{
    setOnPressed(std::move(onPressed));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (icon)
        setLeading(icon);
}

void StateAction::setText(const QString& label)
{
    static_cast<KitText*>(this->label())->setText(label);
    updateGeometry();
}

} // namespace qb
