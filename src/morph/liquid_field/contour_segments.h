#pragma once

#include <QPointF>
#include <vector>

namespace qb {

// The contour segments of one grid. Every segment end lies on a grid edge and is linked to the end of
// the segment on the other side of that same edge, which is what stitching follows.
class ContourSegments {
public:
    static constexpr qsizetype none = -1;

    qsizetype size() const { return qsizetype(_points.size() / 2); }
    // End 0 is the crossing on the segment's first edge, end 1 the one on its second.
    QPointF point(qsizetype segment, int end) const { return _points[size_t(segment * 2 + end)]; }
    // The segment end across the grid edge from this one, or `none` on an open edge.
    qsizetype partner(qsizetype segment, int end) const { return _partners[size_t(segment * 2 + end)]; }

    // Appends a segment; returns the index of its end 0 (end 1 follows it).
    qsizetype add(QPointF from, QPointF to);
    // Links two segment ends (indices as returned by `add`, + 1 for end 1) that lie on one grid edge.
    void link(qsizetype a, qsizetype b);

private:
    std::vector<QPointF> _points;
    std::vector<qsizetype> _partners;
};

} // namespace qb
