#include "desktop_kit/kit_popover_menu.h"

#include "desktop_kit/kit_menu_view.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_entry.h"

namespace qb {

KitPopoverMenu::KitPopoverMenu(QWidget* target, KitPopoverController* controller, QList<KitMenuGroup> groups,
                               KitAnchor anchor, int width)
    : QObject(target), _groups(std::move(groups))
{
    _popover = new KitPopover(
        target, controller,
        [this, width] { return new KitMenuView(_groups, width, [this](int g, int i) { choose(g, i); }); }, anchor);
    _popover->setParent(this);
}

KitMenuView* KitPopoverMenu::view() const
{
    auto* entry = static_cast<KitPopoverEntry*>(_popover->entry());
    return entry ? static_cast<KitMenuView*>(entry->content()) : nullptr;
}

void KitPopoverMenu::choose(int group, int index)
{
    const KitMenuItem& item = _groups[group][index];
    if (!item.enabled)
        return;
    // Copied first: closing destroys the view this call came from.
    const std::function<void()> action = item.action;
    _popover->controller()->hide();
    if (action)
        action();
}

} // namespace qb
