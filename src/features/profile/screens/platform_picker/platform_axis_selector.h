#pragma once

#include "core/widgets/pill/outlined_slot_selector.h"

namespace qb {

// Which service the music app page sets: where tracks open, or whose covers show.
enum class PlatformAxis { listening, covers };

// "Listening" or "Covers".
class PlatformAxisSelector : public OutlinedSlotSelector {
    Q_OBJECT
public:
    explicit PlatformAxisSelector(std::function<void(PlatformAxis)> onChanged, QWidget* parent = nullptr);

    void setAxis(PlatformAxis axis, Language language) { setSelected(int(axis), language); }
    PlatformAxis axis() const { return PlatformAxis(selected()); }
    QWidget* slotButton(PlatformAxis axis) const { return OutlinedSlotSelector::slotButton(int(axis)); }
};

} // namespace qb
