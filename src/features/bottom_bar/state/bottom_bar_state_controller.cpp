/*
 * Splits a tab choice in two: a new index changes the value, while the current one reaches only
 * reselection listeners.
 */
#include "features/bottom_bar/state/bottom_bar_state_controller.h"

namespace qb {

BottomBarStateController::BottomBarStateController(int index, QObject* parent)
    : ValueNotifier<int>(index, parent), _reselection(new TabReselectionNotifier(this))
{
}

void BottomBarStateController::setIndex(int index)
{
    if (index == value())
        _reselection->fire(index);
    else
        set(index);
}

} // namespace qb
