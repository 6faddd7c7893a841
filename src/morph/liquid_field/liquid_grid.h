#pragma once

#include <QRectF>
#include <optional>

namespace qb {

// The sampling grid of one cluster. When the grid would take more samples than the budget, the cell
// grows to hold it near the budget and the smoothing gains passes to make up for the coarser grid.
struct LiquidGrid {
    double left = 0;
    double top = 0;
    double cell = 0;
    qsizetype cols = 0;
    qsizetype rows = 0;
    int level = 0; // extra smoothing passes: 0, 1 when the cell grew, 2 when it grew fourfold or more

    // The grid over `bounds` (already inflated by k) for `massCount` masses; none when the bounds have no
    // area or the grid, even enlarged, would exceed twice the budget.
    static std::optional<LiquidGrid> fit(const QRectF& bounds, qsizetype massCount, double cell, qint64 sampleBudget);

    qsizetype points() const { return cols * rows; }
    double x(qsizetype col) const { return left + double(col) * cell; }
    double y(qsizetype row) const { return top + double(row) * cell; }
};

} // namespace qb
