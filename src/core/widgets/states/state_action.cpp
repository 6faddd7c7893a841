#include "core/widgets/states/state_action.h"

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

} // namespace qb
