#pragma once

#include "core/utils/notifiers/value_notifier.h"
#include "features/bottom_bar/state/tab_reselection_notifier.h"

namespace qb {

// The selected tab's index; selecting it again fires `reselection` instead of a change.
class BottomBarStateController : public ValueNotifier<int> {
public:
    explicit BottomBarStateController(int index, QObject* parent = nullptr);

    TabReselectionNotifier& reselection() { return *_reselection; }
    void setIndex(int index);

private:
    TabReselectionNotifier* _reselection;
};

} // namespace qb
