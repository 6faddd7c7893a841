/*
 * Turns slot weights into widths and widths into target spans, then answers lookups between x
 * positions, targets and slots. A slot may hold several equal targets, so target indices and slot
 * indices differ; a count below one is taken as one. The position lookups expect the left-to-right
 * spans that _spansOf makes, and _segmentAt is the base of both interpolations.
 */
#include "core/widgets/pill/ink_pill_geometry.h"

#include "toolkit/color_math.h"

#include <algorithm>
#include <cmath>

namespace qb {

QList<double> InkPillGeometry::_slotWidths(const QList<InkPillSlot>& slots, double width, double gap)
{
    double weights = 0;
    for (const InkPillSlot& slot : slots)
        weights += slot.weight;
    QList<double> widths;
    if (slots.isEmpty() || weights <= 0)
        return QList<double>(slots.size(), 0.0);
    // The gaps come off first and the rest is shared by weight: width 220, gap 10 and weights 1,
    // 1, 2 give a unit of 200 / 4 = 50 and widths 50, 50, 100.
    const double unit = (width - gap * double(slots.size() - 1)) / weights;
    for (const InkPillSlot& slot : slots)
        widths.append(slot.weight * unit);
    return widths;
}

QList<InkPillGeometry::Span> InkPillGeometry::_spansOf(const QList<InkPillSlot>& slots, const QList<double>& widths,
                                                       double gap)
{
    QList<Span> spans;
    double start = 0;
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const int count = std::max(slots[i].count, 1);
        // Targets of one slot touch; the gap lies only between slots. Widths 50 and 100 with
        // counts 1 and 2 and gap 10 give spans starting at 0, 60 and 110, each 50 wide.
        const double part = widths[i] / count;
        for (int k = 0; k < count; ++k)
            spans.append({start + k * part, part});
        start += widths[i] + gap;
    }
    return spans;
}

int InkPillGeometry::_targetCount(const QList<InkPillSlot>& slots)
{
    int total = 0;
    for (const InkPillSlot& slot : slots)
        total += std::max(slot.count, 1);
    return total;
}

int InkPillGeometry::_firstTargetOf(const QList<InkPillSlot>& slots, int slot)
{
    if (slot >= slots.size())
        return _targetCount(slots) - 1;
    int target = 0;
    for (int i = 0; i < slot; ++i)
        target += std::max(slots[i].count, 1);
    return target;
}

int InkPillGeometry::_slotOfTarget(const QList<InkPillSlot>& slots, int target)
{
    if (target < 0)
        return -1;
    int first = 0;
    for (qsizetype i = 0; i < slots.size(); ++i) {
        first += std::max(slots[i].count, 1);
        if (target < first)
            return int(i);
    }
    return slots.isEmpty() ? -1 : int(slots.size() - 1);
}

double InkPillGeometry::_centerOf(const QList<Span>& spans, int target)
{
    if (spans.isEmpty())
        return 0;
    const Span& span = spans[std::clamp(target, 0, int(spans.size() - 1))];
    return span.start + span.width / 2;
}

int InkPillGeometry::_targetAt(const QList<Span>& spans, double gap, double x)
{
    for (qsizetype i = 0; i < spans.size(); ++i) {
        if (x < spans[i].start + spans[i].width + gap / 2)
            return int(i);
    }
    return std::max(int(spans.size()) - 1, 0);
}

// Compares centres, not edges, so it can differ from _targetAt: with spans 0 to 50 and 60 to 160,
// x = 60 lies in the second but is nearer the first centre (35 against 50).
int InkPillGeometry::_nearestTarget(const QList<Span>& spans, double x)
{
    int best = 0;
    double bestDistance = qInf();
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const double distance = std::abs(_centerOf(spans, int(i)) - x);
        if (distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

InkPillGeometry::Segment InkPillGeometry::_segmentAt(const QList<Span>& spans, double x)
{
    const int last = int(spans.size()) - 1;
    if (spans.size() < 2 || x <= _centerOf(spans, 0))
        return {};
    if (x >= _centerOf(spans, last))
        return {last, 0};
    for (int i = 0; i < last; ++i) {
        const double centre = _centerOf(spans, i);
        const double next = _centerOf(spans, i + 1);
        // Centres 25 and 85 with x = 40 give index 0 and fraction 15 / 60 = 0.25. The divisor is
        // at least 1, so coinciding centres cannot divide by zero.
        if (next >= x)
            return {i, (x - centre) / std::max(next - centre, 1.0)};
    }
    return {last, 0};
}

double InkPillGeometry::_restWidthAt(const QList<Span>& spans, double x)
{
    if (spans.isEmpty())
        return 0;
    const auto [i, f] = _segmentAt(spans, x);
    if (f == 0)
        return spans[i].width;
    // A fraction other than 0 comes only from a segment with a right neighbour, so i + 1 is a
    // valid index.
    return spans[i].width + (spans[i + 1].width - spans[i].width) * f;
}

QColor InkPillGeometry::_inkAt(const QList<Span>& spans, const Ink& ink, double x)
{
    const auto [i, f] = _segmentAt(spans, x);
    if (f == 0)
        return ink(i);
    return lerpColor(ink(i), ink(i + 1), f);
}

} // namespace qb
