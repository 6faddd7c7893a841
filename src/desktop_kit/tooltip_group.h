#pragma once

#include "toolkit/scope.h"

#include <chrono>

namespace qb {

// Tooltips under one frame share a grace period: a tooltip asked for within it after another one hid
// shows at once, so moving along a toolbar does not wait again at every button.
class TooltipGroup : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "TooltipGroup";

    explicit TooltipGroup(QWidget* host, std::chrono::milliseconds grace = std::chrono::milliseconds(300));

    std::chrono::milliseconds grace() const { return _grace; }
    void tooltipHidden();
    // Whether a tooltip hid no longer ago than the grace period.
    bool inGrace() const;

private:
    std::chrono::milliseconds _grace;
    qint64 _hiddenAt = -1; // monotonic µs
};

} // namespace qb
