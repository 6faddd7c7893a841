#pragma once

#include "toolkit/scroll/scroll_metrics.h"
#include "toolkit/spring_description.h"

namespace qb {

// How a scroll view answers a person's pull. Clamping: the offset never leaves [min, max]. Bouncing (for views
// that are always scrollable): a drag may pull the offset past an edge, and on release it springs back.
class ScrollPhysics {
public:
    virtual ~ScrollPhysics() = default;

    // Whether a drag past the edges moves the offset (overscroll) instead of being refused.
    virtual bool bounces() const { return false; }
    // Whether a view whose content fits still takes drags (a short feed that can be pulled to refresh).
    virtual bool alwaysScrollable() const { return false; }
    // Whether the view takes a drag that starts moving by `delta` at `metrics`; one that refuses leaves the
    // gesture to what lies around the view (a sheet whose content is at its top takes a downward pull).
    virtual bool acceptsDrag(const ScrollMetrics& metrics, double delta) const;
    // The spring that brings an overscrolled offset back to its edge.
    virtual SpringDescription spring() const;
};

class ClampingScrollPhysics : public ScrollPhysics {};

class BouncingScrollPhysics : public ScrollPhysics {
public:
    bool bounces() const override { return true; }
    bool alwaysScrollable() const override { return true; }
};

} // namespace qb
