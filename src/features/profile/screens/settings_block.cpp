#include "features/profile/screens/settings_block.h"

#include "features/profile/screens/layout_relay.h"

namespace qb {

SettingsBlock::SettingsBlock(QWidget* child, QWidget* parent) : KitTile(child, true, parent)
{
    // It has no action of its own: focus goes to the controls inside.
    setFocusPolicy(Qt::NoFocus);
    new LayoutRelay(child, this);
}

} // namespace qb
