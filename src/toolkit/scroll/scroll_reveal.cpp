/*
 * Turns a rect in view coordinates into the scroll offset that shows it. The rect is first
 * measured from the leading edge, then a wanted distance from that edge is chosen, and the
 * difference is added to the current offset and clamped to the range.
 */
#include "toolkit/scroll/scroll_reveal.h"

#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scroll_view.h"

namespace qb {

ScrollReveal::Span ScrollReveal::spanOf(const ScrollView& view, QRectF rect)
{
    const bool vertical = view.axis() == Qt::Vertical;
    const double start = vertical ? rect.top() : rect.left();
    const double length = vertical ? rect.height() : rect.width();
    const double viewport = vertical ? view.height() : view.width();
    const bool reversed = view.axisDirection() == AxisDirection::up || view.axisDirection() == AxisDirection::left;
    // In a reversed view 600 long, a rect at 500 with length 40 has a lead of 60.
    return {reversed ? viewport - start - length : start, length, viewport};
}

double ScrollReveal::offsetFor(const ScrollView& view, const Span& span, double lead)
{
    // A growing offset moves the content towards the leading edge, whichever way the axis runs.
    const ScrollPosition& position = *view.position();
    const double low = position.minScrollExtent();
    // std::clamp needs low not to exceed high.
    const double high = std::max(low, position.maxScrollExtent());
    return std::clamp(position.pixels() + span.lead - lead, low, high);
}

double ScrollReveal::aligned(const ScrollView& view, QRectF rect, double alignment)
{
    const Span span = spanOf(view, rect);
    return offsetFor(view, span, alignment * (span.viewport - span.length));
}

double ScrollReveal::visible(const ScrollView& view, QRectF rect, double margin, QMarginsF covered)
{
    const Span span = spanOf(view, rect);
    const bool vertical = view.axis() == Qt::Vertical;
    const bool reversed = view.axisDirection() == AxisDirection::up || view.axisDirection() == AxisDirection::left;
    const double start = vertical ? covered.top() : covered.left();
    const double end = vertical ? covered.bottom() : covered.right();
    // Covers are given by screen edge, so a reversed view swaps them.
    const double first = (reversed ? end : start) + margin;
    const double last = span.viewport - (reversed ? start : end) - margin;
    double lead = span.lead;
    if (lead + span.length > last)
        lead = last - span.length;
    // Taking first last favours the leading edge: with viewport 600, margin 16 and no covers, a 40
    // long rect at 700 moves to 544, while a 700 long one gets -116, raised to 16.
    return offsetFor(view, span, std::max(lead, first));
}

} // namespace qb
