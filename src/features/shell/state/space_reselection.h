#pragma once

#include "core/utils/notifiers/notifier.h"

namespace qb {

// Told when a space's tab is selected again while the space shows its root.
class SpaceReselection : public Notifier {
public:
    using Notifier::Notifier;

    void notify() { Q_EMIT changed(); }
};

} // namespace qb
