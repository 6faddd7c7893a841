#pragma once

#include "core/widgets/pill/ink_pill_slot.h"

#include <QColor>
#include <QList>
#include <functional>

namespace qb {

// Where the targets of a pill selector lie along its width. Pure functions of the slots and the width,
// so the selector, its painter and the tests share one answer.
struct InkPillGeometry {
    struct Span {
        double start = 0;
        double width = 0;
        bool operator==(const Span&) const = default;
    };
    // A place between two target centres: the target to its left and how far (0..1) towards the next.
    struct Segment {
        int index = 0;
        double fraction = 0;
        bool operator==(const Segment&) const = default;
    };
    using Ink = std::function<QColor(int slot)>;

    static QList<double> _slotWidths(const QList<InkPillSlot>& slots, double width, double gap);
    static QList<Span> _spansOf(const QList<InkPillSlot>& slots, const QList<double>& widths, double gap);
    static int _targetCount(const QList<InkPillSlot>& slots);
    // The first target of `slot`; a slot past the last maps to the last target.
    static int _firstTargetOf(const QList<InkPillSlot>& slots, int slot);
    // The slot that holds `target`, or -1 for none.
    static int _slotOfTarget(const QList<InkPillSlot>& slots, int target);

    static double _centerOf(const QList<Span>& spans, int target);
    // Each gap is split evenly between its neighbours.
    static int _targetAt(const QList<Span>& spans, double gap, double x);
    // Ties go to the lower index.
    static int _nearestTarget(const QList<Span>& spans, double x);
    static Segment _segmentAt(const QList<Span>& spans, double x);
    static double _restWidthAt(const QList<Span>& spans, double x);
    static QColor _inkAt(const QList<Span>& spans, const Ink& ink, double x);
};

} // namespace qb
