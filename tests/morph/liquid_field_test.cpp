#include "morph/liquid_field/field_sampler.h"
#include "morph/liquid_field/liquid_connectivity.h"
#include "morph/liquid_field/liquid_grid.h"
#include "morph/liquid_field/morph_mass.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace qb {
namespace {

TEST(LiquidConnectivity, LabelsClustersByGapInOrderOfFirstMember)
{
    struct Case {
        const char* name;
        QList<QRectF> rects;
        double k;
        QList<int> labels;
    };
    const Case cases[] = {
        {"gap exactly k joins", {{0, 0, 40, 40}, {50, 0, 40, 40}}, 10, {0, 0}},
        {"gap just over k splits", {{0, 0, 40, 40}, {50.001, 0, 40, 40}}, 10, {0, 1}},
        {"diagonal gap is euclidean (3-4-5)", {{0, 0, 10, 10}, {13, 14, 10, 10}}, 5, {0, 0}},
        {"diagonal gap just over k", {{0, 0, 10, 10}, {13, 14, 10, 10}}, 4.99, {0, 1}},
        // Circles (radius half the side) whose squares touch at a corner: radii are ignored.
        {"diagonal circles touch", {{0, 0, 40, 40}, {40, 40, 40, 40}}, 0, {0, 0}},
        {"k 0 joins touching boxes", {{0, 0, 40, 40}, {40, 0, 40, 40}}, 0, {0, 0}},
        {"k 0 splits any gap", {{0, 0, 40, 40}, {40.5, 0, 40, 40}}, 0, {0, 1}},
        {"overlap joins", {{0, 0, 40, 40}, {20, 20, 40, 40}}, 0, {0, 0}},
        {"labels follow first members", {{0, 0, 10, 10}, {100, 0, 10, 10}, {15, 0, 10, 10}}, 10, {0, 1, 0}},
        {"joins are transitive", {{0, 0, 10, 10}, {40, 0, 10, 10}, {20, 0, 10, 10}, {200, 0, 1, 1}}, 10, {0, 0, 0, 1}},
        {"none", {}, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(liquidConnectivityLabels(c.rects, c.k), c.labels);
    }
}

TEST(FieldSampler, IsTheSignedDistanceToTheRoundedBox)
{
    const FieldSampler field({{QRectF(0, 0, 40, 40), 16}}, 10);
    EXPECT_DOUBLE_EQ(field.eval(20, 20), -20);                     // centre
    EXPECT_DOUBLE_EQ(field.eval(20, 0), 0);                        // middle of the top side
    EXPECT_DOUBLE_EQ(field.eval(50, 20), 10);                      // outside the right side
    EXPECT_DOUBLE_EQ(field.eval(-3, -4), std::hypot(19, 20) - 16); // beyond the top-left corner's arc
    EXPECT_NEAR(field.eval(16 - 16 / std::sqrt(2), 16 - 16 / std::sqrt(2)), 0, 1e-12); // on the arc
}

TEST(FieldSampler, LimitsTheRadiusToHalfTheShorterSide)
{
    // The shell capsule: height 56 with radius 56 samples as a full capsule of radius 28.
    const FieldSampler capsule({{QRectF(0, 0, 200, 56), 56}}, 10);
    const FieldSampler limited({{QRectF(0, 0, 200, 56), 28}}, 10);
    for (const QPointF p : {QPointF(0, 0), QPointF(5, 5), QPointF(28, 0), QPointF(-10, 28), QPointF(100, 28)})
        EXPECT_DOUBLE_EQ(capsule.eval(p.x(), p.y()), limited.eval(p.x(), p.y()));
    EXPECT_NEAR(capsule.eval(28 - 28 / std::sqrt(2), 28 - 28 / std::sqrt(2)), 0, 1e-12);

    // The signature keeps the radius as given.
    std::array<double, 6> signature{};
    EXPECT_EQ(liquidMassSignature({QRectF(3, 4, 200, 56), 56}, signature, 0), 6);
    EXPECT_EQ(signature, (std::array<double, 6>{0, 3, 4, 200, 56, 56}));
}

TEST(FieldSampler, BlendsWithinKAndTakesThePlainMinimumAtKZero)
{
    const QList<MorphMass> pair = {{QRectF(0, 0, 40, 40), 16}, {QRectF(46, 0, 40, 40), 16}};
    // Between flat sides g apart the blended field at the midpoint is g / 2 − k / 4.
    EXPECT_DOUBLE_EQ(FieldSampler(pair, 10).eval(43, 20), 3 - 2.5);
    EXPECT_DOUBLE_EQ(FieldSampler(pair, 0).eval(43, 20), 3);
    EXPECT_DOUBLE_EQ(FieldSampler(pair, -1).eval(43, 20), 3);
    // Far from the second box the blend has no effect.
    EXPECT_DOUBLE_EQ(FieldSampler(pair, 10).eval(-5, 20), 5);
}

TEST(LiquidGrid, SizesTheGridAndGrowsTheCellToHoldTheBudget)
{
    struct Case {
        const char* name;
        QRectF bounds; // already inflated by k
        qsizetype masses;
        double cell;
        qsizetype cols, rows;
        int level;
        double scale; // how much the cell grew
    };
    const Case cases[] = {
        {"40 × 40 box, k 10, cell 3", {-10, -10, 60, 60}, 1, 3, 21, 21, 0, 1},
        {"1000 × 800 box, k 10, cell 2: just over",
         {-10, -10, 1020, 820},
         1,
         2,
         499,
         402,
         1,
         std::sqrt(511.0 * 411.0 / 200000)},
        {"three masses over 4000 × 4000: fourfold",
         {-10, -10, 4020, 4020},
         3,
         2,
         260,
         260,
         2,
         std::sqrt(2011.0 * 2011.0 * 3 / 200000)},
        {"exactly the budget keeps the cell", {0, 0, 798, 998}, 1, 2, 400, 500, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LiquidGrid> grid = LiquidGrid::fit(c.bounds, c.masses, c.cell, 200000);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->cols, c.cols);
        EXPECT_EQ(grid->rows, c.rows);
        EXPECT_EQ(grid->level, c.level);
        EXPECT_DOUBLE_EQ(grid->cell, c.cell * c.scale);
        EXPECT_EQ(grid->x(0), c.bounds.left());
        EXPECT_DOUBLE_EQ(grid->y(3), c.bounds.top() + 3 * grid->cell);
    }
    EXPECT_NEAR(LiquidGrid::fit({-10, -10, 1020, 820}, 1, 2, 200000)->cell, 2.0495, 1e-4);
    EXPECT_NEAR(LiquidGrid::fit({-10, -10, 4020, 4020}, 3, 2, 200000)->cell / 2, 7.789, 1e-3);
}

TEST(LiquidGrid, DropsGridsWithoutAreaOrBeyondTwiceTheBudget)
{
    EXPECT_FALSE(LiquidGrid::fit({0, 0, 0, 50}, 1, 2, 200000));
    EXPECT_FALSE(LiquidGrid::fit({0, 0, 50, -1}, 1, 2, 200000));
    // Long and thin: growing the cell cannot shorten a grid that is already two rows high.
    EXPECT_FALSE(LiquidGrid::fit({0, 0, 2'000'000, 1}, 1, 2, 200000));
    EXPECT_TRUE(LiquidGrid::fit({0, 0, 200'000, 1}, 1, 2, 200000));
}

} // namespace
} // namespace qb
