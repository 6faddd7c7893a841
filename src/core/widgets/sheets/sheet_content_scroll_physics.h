#pragma once

#include "toolkit/scroll/scroll_physics.h"

#include <memory>

namespace qb {

// For scroll views inside a sheet: content at its very top with nothing to scroll refuses the drag, so
// the sheet moves instead. It decides that itself, whatever its parent says (an always-scrollable parent
// cannot take the drag back); the rest of the behaviour is the parent's.
class SheetContentScrollPhysics : public ScrollPhysics {
public:
    explicit SheetContentScrollPhysics(std::shared_ptr<const ScrollPhysics> parent = {});

    bool bounces() const override;
    bool alwaysScrollable() const override;
    bool acceptsDrag(const ScrollMetrics& metrics, double delta) const override;
    SpringDescription spring() const override;

private:
    std::shared_ptr<const ScrollPhysics> _parent;
};

} // namespace qb
