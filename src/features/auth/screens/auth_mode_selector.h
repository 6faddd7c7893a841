#pragma once

#include "core/widgets/pill/outlined_slot_selector.h"

namespace qb {

// "Sign in" or "Sign up".
class AuthModeSelector : public OutlinedSlotSelector {
    Q_OBJECT
public:
    explicit AuthModeSelector(std::function<void(int)> onSelect, QWidget* parent = nullptr);
};

} // namespace qb
