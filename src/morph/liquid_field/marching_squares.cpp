/*
 * Turns a grid of sampled field values into contour segments along the line where the field passes
 * zero, negative values being inside. The grid is walked cell by cell: the signs of the four
 * corners pick the cell's segments from a table, and zeroCrossing places their ends on the cell's
 * edges. Ends that meet on an edge shared by two cells are linked during the same walk, so no
 * later search for matching points is needed.
 */
#include "morph/liquid_field/marching_squares.h"

#include <cmath>

namespace qb {

QPointF zeroCrossing(QPointF a, double va, QPointF b, double vb)
{
    const double d = va - vb;
    // Linear interpolation: va = -1 and vb = 3 give d = -4 and t = 0.25, a quarter of the way to
    // b. The midpoint branch keeps nearly equal values from dividing by almost zero.
    const double t = std::abs(d) < 1e-6 ? 0.5 : std::clamp(va / d, 0.0, 1.0);
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t};
}

namespace {

// Cell edges: 0 top (TL→TR), 1 right (TR→BR), 2 bottom (BL→BR), 3 left (TL→BL).
enum Edge { top = 0, right = 1, bottom = 2, left = 3 };

struct Segment {
    int first;
    int second;
};

struct CaseSegments {
    int count;
    Segment segments[2];
};

// Case = 8·TL + 4·TR + 2·BR + 1·BL (inside corners). Saddles 5 and 10 hold their "centre inside" form;
// each one's "centre outside" form is the other's entry.
constexpr CaseSegments caseTable[16] = {
    {0, {}},
    {1, {{left, bottom}}},
    {1, {{bottom, right}}},
    {1, {{left, right}}},
    {1, {{top, right}}},
    {2, {{left, top}, {bottom, right}}},
    {1, {{top, bottom}}},
    {1, {{left, top}}},
    {1, {{left, top}}},
    {1, {{top, bottom}}},
    {2, {{left, bottom}, {top, right}}},
    {1, {{top, right}}},
    {1, {{left, right}}},
    {1, {{bottom, right}}},
    {1, {{left, bottom}}},
    {0, {}},
};

} // namespace

ContourSegments marchingSquares(const LiquidGrid& grid, std::span<const double> values,
                                const std::function<double(double x, double y)>& centreValue)
{
    ContourSegments segments;
    const qsizetype cols = grid.cols;
    // A cell needs two columns and two rows; returning here also keeps the size cols - 1 below
    // from going negative.
    if (cols < 2 || grid.rows < 2)
        return segments;
    // The segment end on the bottom edge of each cell of the previous row, and on the right edge of the
    // previous cell: the ends that the current cell's top and left crossings link to.
    std::vector<qsizetype> below(size_t(cols - 1), ContourSegments::none);
    for (qsizetype i = 0; i + 1 < grid.rows; ++i) {
        // The row pointers rely on `values` holding rows × cols numbers.
        const double* upper = values.data() + i * cols;
        const double* lower = upper + cols;
        const double y0 = grid.y(i);
        const double y1 = grid.y(i + 1);
        qsizetype onRight = ContourSegments::none;
        for (qsizetype j = 0; j + 1 < cols; ++j) {
            const double tl = upper[j], tr = upper[j + 1], br = lower[j + 1], bl = lower[j];
            // With only the two top corners inside, the index is 8 + 4 = 12, whose entry is one
            // segment from left to right.
            const int index = (tl < 0 ? 8 : 0) | (tr < 0 ? 4 : 0) | (br < 0 ? 2 : 0) | (bl < 0 ? 1 : 0);
            // Both neighbours' ends are read before their slots are cleared. The clearing must
            // come before the early `continue`, or a cell without segments would leave an older
            // end for a later cell to link to.
            const qsizetype onTop = below[size_t(j)];
            const qsizetype onLeft = onRight;
            below[size_t(j)] = ContourSegments::none;
            onRight = ContourSegments::none;
            if (index == 0 || index == 15)
                continue;
            const double x0 = grid.x(j);
            const double x1 = grid.x(j + 1);
            const CaseSegments* cell = &caseTable[index];
            // Only saddles ask for the centre. A centre that is not negative, NaN included, swaps
            // entry 5 for 10 or 10 for 5.
            if ((index == 5 || index == 10) && !(centreValue(x0 + grid.cell * 0.5, y0 + grid.cell * 0.5) < 0))
                cell = &caseTable[15 - index];
            // Two cells sharing an edge interpolate it from the same corners in the same
            // direction, so their linked ends coincide exactly.
            const auto crossing = [&](int edge) {
                switch (edge) {
                case top:
                    return zeroCrossing({x0, y0}, tl, {x1, y0}, tr);
                case right:
                    return zeroCrossing({x1, y0}, tr, {x1, y1}, br);
                case bottom:
                    return zeroCrossing({x0, y1}, bl, {x1, y1}, br);
                default:
                    return zeroCrossing({x0, y0}, tl, {x0, y1}, bl);
                }
            };
            for (int s = 0; s < cell->count; ++s) {
                const Segment seg = cell->segments[s];
                const qsizetype first = segments.add(crossing(seg.first), crossing(seg.second));
                // Top and left ends link back to cells already visited, while right and bottom
                // ends are kept for the cells still to come. On the grid's first row or column
                // there is nothing to link to, and the end stays open.
                for (const auto& [edge, end] : {std::pair{seg.first, first}, std::pair{seg.second, first + 1}}) {
                    if (edge == top && onTop != ContourSegments::none)
                        segments.link(end, onTop);
                    else if (edge == left && onLeft != ContourSegments::none)
                        segments.link(end, onLeft);
                    else if (edge == right)
                        onRight = end;
                    else if (edge == bottom)
                        below[size_t(j)] = end;
                }
            }
        }
    }
    return segments;
}

} // namespace qb
