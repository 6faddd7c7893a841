#include "features/profile/screens/settings_block.h"

namespace qb {

SettingsBlock::SettingsBlock(QWidget* child, QWidget* parent) : KitTile(child, true, parent)
{
    // It has no action of its own: focus goes to the controls inside.
    setFocusPolicy(Qt::NoFocus);
}

} // namespace qb
