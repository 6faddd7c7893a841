#pragma once

#include "toolkit/scroll/scroll_metrics.h"

#include <optional>

namespace qb {

// The offset of one scroll view and the range it may rest in. The view creates it through its controller and
// replaces it when the controller changes; a position taking over an older one starts where that one stood.
// Subclasses change what happens when the content's extents change.
class ScrollPosition {
public:
    // `initialPixels` is where a position without an older one starts once it first learns its extents.
    ScrollPosition(const ScrollPosition* oldPosition, double initialPixels);
    virtual ~ScrollPosition() = default;

    ScrollPosition(const ScrollPosition&) = delete;
    ScrollPosition& operator=(const ScrollPosition&) = delete;

    bool hasPixels() const { return _pixels.has_value(); }
    bool hasContentDimensions() const { return _min.has_value() && _max.has_value(); }
    double pixels() const { return _pixels.value_or(0.0); }
    double minScrollExtent() const { return _min.value_or(0.0); }
    double maxScrollExtent() const { return _max.value_or(0.0); }
    double viewportDimension() const { return _viewport; }
    AxisDirection axisDirection() const { return _axisDirection; }
    ScrollMetrics metrics() const;

    // The content-dimension step, run by the view at each layout with the new extents. It answers whether the
    // extents are settled; an answer of false (the step moved the offset) makes the view lay out again before
    // it paints.
    virtual bool applyContentDimensions(double minScrollExtent, double maxScrollExtent);

    // Moves the offset without telling anyone: a correction inside layout.
    void correctPixels(double pixels) { _pixels = pixels; }

protected:
    // The standard step: keeps the extents, and gives a position without pixels its starting offset.
    bool applyStandardDimensions(double minScrollExtent, double maxScrollExtent);

private:
    friend class ScrollView;

    std::optional<double> _pixels;
    std::optional<double> _min;
    std::optional<double> _max;
    double _initialPixels;
    double _viewport = 0;
    AxisDirection _axisDirection = AxisDirection::down;
};

} // namespace qb
