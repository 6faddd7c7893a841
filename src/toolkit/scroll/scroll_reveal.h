#pragma once

#include <QEasingCurve>
#include <QMarginsF>
#include <QRectF>
#include <chrono>

namespace qb {

class ScrollView;

// Where a scroll view's offset must stand to show a part of what it holds, given as a rect in the view's
// coordinates as it stands now. The answer lies within the view's range.
class ScrollReveal {
public:
    // The motion of every scroll that brings something into view.
    static constexpr std::chrono::milliseconds duration{300};
    static QEasingCurve curve() { return QEasingCurve::OutCubic; }

    // `alignment` 0 puts the rect's leading edge at the viewport's leading edge (the bottom of a reversed
    // view), 1 its trailing edge at the trailing edge, 0.5 centres it.
    static double aligned(const ScrollView& view, QRectF rect, double alignment);
    // The nearest offset that shows the whole rect with `margin` to spare inside the part of the viewport
    // that `covered` (how far floating parts reach in from each edge) leaves; one longer than that shows its
    // leading edge.
    static double visible(const ScrollView& view, QRectF rect, double margin, QMarginsF covered = {});

private:
    struct Span {
        // From the viewport's leading edge to the rect's, and the rect's length, along the axis.
        double lead;
        double length;
        double viewport;
    };
    static Span spanOf(const ScrollView& view, QRectF rect);
    // The offset at which the rect's leading edge stands `lead` from the viewport's.
    static double offsetFor(const ScrollView& view, const Span& span, double lead);
};

} // namespace qb
