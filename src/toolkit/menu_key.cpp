#include "toolkit/menu_key.h"

#include <QKeyEvent>

namespace qb {

bool isMenuKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

} // namespace qb
