#pragma once

#include <QPointF>
#include <Qt>
#include <algorithm>
#include <optional>

namespace qb {

// Which way offsets grow on screen: `up` is a bottom-anchored list (offset 0 shows its end at the bottom).
enum class AxisDirection { down, up, right, left };

inline Qt::Orientation axisOf(AxisDirection direction)
{
    return direction == AxisDirection::down || direction == AxisDirection::up ? Qt::Vertical : Qt::Horizontal;
}

// Where a scroll view stands: its offset, the range the offset may rest in and the viewport's length.
struct ScrollMetrics {
    double pixels = 0;
    // May be negative: content placed before offset 0 (an anchored feed's leading content).
    double minScrollExtent = 0;
    double maxScrollExtent = 0;
    double viewportDimension = 0;
    AxisDirection axisDirection = AxisDirection::down;

    Qt::Orientation axis() const { return axisOf(axisDirection); }
    double extentBefore() const { return std::max(pixels - minScrollExtent, 0.0); }
    double extentAfter() const { return std::max(maxScrollExtent - pixels, 0.0); }
    bool outOfRange() const { return pixels < minScrollExtent || pixels > maxScrollExtent; }

    bool operator==(const ScrollMetrics&) const = default;
};

// The pointer that moves the content, while a person drags it (touch, pen or a touchpad's phased wheel).
struct DragDetails {
    QPointF globalPosition;
};

// What a scroll view tells the views around it. It bubbles through every outer scroll view, each adding one
// to `depth`, so a listener can tell its own scroll view (depth 0) from nested ones.
struct ScrollNotification {
    enum class Kind { start, update, overscroll, end, metricsChanged };

    Kind kind = Kind::update;
    ScrollMetrics metrics;
    // Present while a person drives the motion; absent when the view moves by itself (a spring back).
    std::optional<DragDetails> drag;
    // update: how far the offset moved; overscroll: how far it would have moved past an edge it may not cross.
    double delta = 0;
    int depth = 0;
};

} // namespace qb
