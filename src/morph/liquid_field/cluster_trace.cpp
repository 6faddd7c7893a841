/*
 * Turns one cluster of masses into outline loops. The field is sampled over a grid fitted to the
 * inflated bounds, marching squares finds where it crosses zero, and the stitcher joins the
 * segments. Smoothing comes last, because its pass count depends on the level the grid settled on.
 */
#include "morph/liquid_field/cluster_trace.h"

#include "morph/liquid_field/chaikin.h"
#include "morph/liquid_field/contour_stitcher.h"
#include "morph/liquid_field/field_sampler.h"
#include "morph/liquid_field/liquid_grid.h"
#include "morph/liquid_field/marching_squares.h"

#include <vector>

namespace qb {

namespace {

constexpr int baseSmoothingPasses = 2;

// Needs at least one mass, which the caller ensures by returning early on an empty list. The
// margin of k leaves room for outlines that swell where masses blend.
QRectF inflatedBounds(const QList<MorphMass>& masses, double k)
{
    double left = masses.front().bounds().left(), top = masses.front().bounds().top();
    double right = masses.front().bounds().right(), bottom = masses.front().bounds().bottom();
    for (const MorphMass& mass : masses) {
        const QRectF b = mass.bounds();
        left = std::min(left, b.left());
        top = std::min(top, b.top());
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
    }
    return QRectF(QPointF(left - k, top - k), QPointF(right + k, bottom + k));
}

} // namespace

ClusterTrace ClusterTrace::traced(const QList<MorphMass>& masses, double k, double cell, qint64 sampleBudget)
{
    if (masses.isEmpty())
        return {};
    const std::optional<LiquidGrid> grid =
        LiquidGrid::fit(inflatedBounds(masses, k), masses.size(), cell, sampleBudget);
    if (!grid)
        return {};
    const FieldSampler sampler(masses, k);
    std::vector<double> values(size_t(grid->points()));
    // Filled row by row, so the sample at row i and column j lands at i * cols + j.
    double* value = values.data();
    for (qsizetype i = 0; i < grid->rows; ++i) {
        const double y = grid->y(i);
        for (qsizetype j = 0; j < grid->cols; ++j)
            *value++ = sampler.eval(grid->x(j), y);
    }
    qint64 evaluations = grid->points();
    // The callback counts its own evaluations, so saddle centres are included in the reported
    // cost.
    const ContourSegments segments = marchingSquares(*grid, values, [&](double x, double y) {
        ++evaluations;
        return sampler.eval(x, y);
    });
    // One evaluation visits every mass, so 100 evaluations over 3 masses count as 300.
    return {stitchContour(segments), grid->level, evaluations * masses.size()};
}

ClusterTrace ClusterTrace::smoothed(const QList<MorphMass>& masses, double k, double cell, qint64 sampleBudget)
{
    ClusterTrace trace = traced(masses, k, cell, sampleBudget);
    // Each pass doubles the points: at level 2 there are four passes, and a loop of 50 points
    // grows to 800.
    for (QPolygonF& loop : trace.loops)
        loop = chaikinSmooth(loop, baseSmoothingPasses + trace.level);
    return trace;
}

} // namespace qb
