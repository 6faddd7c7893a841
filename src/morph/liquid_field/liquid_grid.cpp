/*
 * Fits a sampling grid over a cluster's bounds, enlarging the cell once if grid points times
 * masses exceed the budget.
 */
#include "morph/liquid_field/liquid_grid.h"

#include <cmath>

namespace qb {

std::optional<LiquidGrid> LiquidGrid::fit(const QRectF& bounds, qsizetype massCount, double cell, qint64 sampleBudget)
{
    // Negated comparisons reject NaN sizes too.
    if (!(bounds.width() > 0) || !(bounds.height() > 0))
        return std::nullopt;
    // Counted in doubles: a huge cluster must be dropped, not overflow.
    double cols = std::ceil(bounds.width() / cell) + 1;
    double rows = std::ceil(bounds.height() / cell) + 1;
    const double samples = cols * rows * double(massCount);
    const double budget = double(sampleBudget);
    int level = 0;
    if (samples > budget) {
        // Points fall with the square of the cell, hence the root: 4 times the budget doubles the
        // cell at level 1, and 16 times quadruples it at level 2.
        const double s = std::sqrt(samples / budget);
        cell *= s;
        cols = std::ceil(bounds.width() / cell) + 1;
        rows = std::ceil(bounds.height() / cell) + 1;
        level = s >= 4 ? 2 : 1;
    }
    // Tested while the counts are still doubles, before the casts to qsizetype.
    if (!(rows * cols <= 2 * budget))
        return std::nullopt;
    return LiquidGrid{bounds.left(), bounds.top(), cell, qsizetype(cols), qsizetype(rows), level};
}

} // namespace qb
