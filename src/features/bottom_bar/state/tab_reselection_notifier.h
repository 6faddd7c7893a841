#pragma once

#include "core/utils/notifiers/notifier.h"

namespace qb {

// Told when the selected tab is selected again; `index` is the last such tab, -1 before any.
class TabReselectionNotifier : public Notifier {
public:
    using Notifier::Notifier;

    int index() const { return _index; }
    void fire(int index)
    {
        _index = index;
        Q_EMIT changed();
    }

private:
    int _index = -1;
};

} // namespace qb
