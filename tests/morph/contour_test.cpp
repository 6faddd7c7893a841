/*
 * Follows an outline from sampled values to a smooth loop, one stage at a time: a zero crossing is
 * placed on a grid edge, marching squares turns row-major values into segments, the stitcher walks
 * these into loops, Chaikin passes cut the corners, and ClusterTrace runs the whole chain for a
 * list of masses. Negative values are inside. The stitcher is also compared with a second one
 * written here, which finds neighbours by rounded coordinates and can be relied on only while
 * unrelated ends do not share a key. Tests on real masses therefore count segments and points
 * instead.
 */
#include "morph/liquid_field/chaikin.h"
#include "morph/liquid_field/cluster_trace.h"
#include "morph/liquid_field/contour_stitcher.h"
#include "morph/liquid_field/field_sampler.h"
#include "morph/liquid_field/marching_squares.h"
#include "support/nan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace qb {
namespace {

// A grid of unit cells at the origin over row-major values.
LiquidGrid unitGrid(qsizetype cols, qsizetype rows)
{
    // `cols` and `rows` count grid points, not cells: a 2 × 2 grid is one cell with four corners,
    // and its values are read as top left, top right, bottom left, bottom right.
    return {0, 0, 1, cols, rows, 0};
}

using SegmentList = QList<std::pair<QPointF, QPointF>>;

// Keeps the order of the segments and of their two ends, so comparing these lists also pins which
// end comes first.
SegmentList segmentList(const ContourSegments& segments)
{
    SegmentList list;
    for (qsizetype s = 0; s < segments.size(); ++s)
        list.append({segments.point(s, 0), segments.point(s, 1)});
    return list;
}

TEST(ZeroCrossing, InterpolatesWithinTheEdgeAndFallsBackToTheMidpoint)
{
    // The crossing lies at the fraction va / (va - vb) of the way from a to b. For -1 and 3 that
    // is 0.25, so x is 10 + 0.25 × 4 = 11. For -1 and -3 it is -0.5, clamped to 0; for 3 and 1 it
    // is 1.5, clamped to 1.
    struct Case {
        const char* name;
        double va, vb;
        QPointF expected;
    };
    const QPointF a(10, 20), b(14, 20);
    const Case cases[] = {
        {"linear", -1, 3, {11, 20}},         {"values closer than 1e-6", 0.5e-6, -0.3e-6, {12, 20}},
        {"equal values", 2, 2, {12, 20}},    {"clamped before a", -1, -3, {10, 20}},
        {"clamped after b", 3, 1, {14, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Equality of QPointF is approximate in Qt, so rounding in the interpolation does not fail
        // a case.
        EXPECT_EQ(zeroCrossing(a, c.va, b, c.vb), c.expected);
    }
}

TEST(MarchingSquares, EmitsTheSegmentsOfEveryCase)
{
    // Corners inside (−1) or outside (+1) put every crossing at an edge midpoint.
    const QPointF top(0.5, 0), right(1, 0.5), bottom(0.5, 1), left(0, 0.5);
    const QPointF edges[] = {top, right, bottom, left};
    // Indexed by the cell's case, each pair gives the segment's first and second end as positions
    // in `edges`; -1 means no segment. Entries 5 and 10 are saddles, skipped below. A case and its
    // complement, such as 1 and 14, share an entry: swapping inside and outside does not turn the
    // segment round.
    const std::pair<int, int> expected[16] = {{-1, -1}, {3, 2}, {2, 1},   {3, 1}, {0, 1}, {-1, -1}, {0, 2}, {3, 0},
                                              {3, 0},   {0, 2}, {-1, -1}, {0, 1}, {3, 1}, {2, 1},   {3, 2}, {-1, -1}};
    for (int index = 0; index < 16; ++index) {
        if (index == 5 || index == 10)
            continue;
        SCOPED_TRACE(index);
        // Bits 8, 4, 2 and 1 stand for top left, top right, bottom right and bottom left,
        // clockwise, while the values run row by row; hence bit 1 before bit 2 in the list. Index
        // 1 gives 1, 1, -1, 1: only the bottom left is inside, cut off by left to bottom.
        const auto corner = [index](int bit) { return index & bit ? -1.0 : 1.0; };
        const std::vector<double> values = {corner(8), corner(4), corner(1), corner(2)}; // TL TR / BL BR
        bool askedCentre = false;
        const SegmentList segments = segmentList(marchingSquares(unitGrid(2, 2), values, [&](double, double) {
            askedCentre = true;
            return -1.0;
        }));
        // Only a saddle is ambiguous, so no other cell may spend an evaluation on its centre.
        EXPECT_FALSE(askedCentre);
        if (expected[index].first < 0) {
            EXPECT_TRUE(segments.isEmpty());
            continue;
        }
        EXPECT_EQ(segments, (SegmentList{{edges[expected[index].first], edges[expected[index].second]}}));
    }
}

TEST(MarchingSquares, SaddleCellsAskTheCentre)
{
    const QPointF top(0.5, 0), right(1, 0.5), bottom(0.5, 1), left(0, 0.5);
    // Named for the corners the two segments cut off. Cutting off the outside corners joins the
    // inside ones, and cutting off the inside ones parts them, so the same pair means joined in
    // case 5 and apart in case 10.
    const SegmentList cutsTopLeftAndBottomRight = {{left, top}, {bottom, right}};
    const SegmentList cutsBottomLeftAndTopRight = {{left, bottom}, {top, right}};
    struct Case {
        const char* name;
        std::vector<double> values; // TL TR / BL BR
        double centre;
        SegmentList expected;
    };
    const Case cases[] = {
        {"5, centre inside joins top right and bottom left", {1, -1, -1, 1}, -0.5, cutsTopLeftAndBottomRight},
        {"5, centre zero keeps them apart", {1, -1, -1, 1}, 0, cutsBottomLeftAndTopRight},
        {"5, centre NaN keeps them apart", {1, -1, -1, 1}, nan, cutsBottomLeftAndTopRight},
        {"10, centre inside joins top left and bottom right", {-1, 1, 1, -1}, -0.5, cutsBottomLeftAndTopRight},
        {"10, centre outside keeps them apart", {-1, 1, 1, -1}, 0.5, cutsTopLeftAndBottomRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPointF> asked;
        const SegmentList segments = segmentList(marchingSquares(unitGrid(2, 2), c.values, [&](double x, double y) {
            asked.append({x, y});
            return c.centre;
        }));
        EXPECT_EQ(segments, c.expected);
        // Asked once, at the middle of the cell: both segments must follow from one answer.
        EXPECT_EQ(asked, QList<QPointF>{QPointF(0.5, 0.5)});
    }
}

TEST(MarchingSquares, NanCornersCountAsOutside)
{
    // This makes case 2, with one segment. If NaN counted as inside, all four corners would be
    // inside and the cell would give none.
    const std::vector<double> values = {nan, nan, nan, -1}; // only BR inside
    const SegmentList segments =
        segmentList(marchingSquares(unitGrid(2, 2), values, [](double, double) { return 0.0; }));
    ASSERT_EQ(segments.size(), 1);
}

// All outside (+1) except the given inside grid points.
std::vector<double> gridWithInside(qsizetype cols, qsizetype rows, const QList<std::pair<int, int>>& inside,
                                   double insideValue = -1)
{
    std::vector<double> values(size_t(cols * rows), 1.0);
    // Points are given as row, then column, the reverse of x and y: {1, 2} lies at x = 2, y = 1.
    for (const auto& [row, col] : inside)
        values[size_t(row * cols + col)] = insideValue;
    return values;
}

TEST(ContourStitcher, DiagonalInsidePointsJoinExactlyWhenTheSaddleCentreIsInside)
{
    // The two points face each other across one saddle cell. Each is cut off in the four cells
    // around it, and the saddle is shared, so there are eight segments whatever the centre says;
    // only the way they connect changes.
    const std::vector<double> values = gridWithInside(4, 4, {{1, 1}, {2, 2}});
    for (const double centre : {-0.25, 0.0, 0.25}) {
        SCOPED_TRACE(centre);
        const QList<QPolygonF> loops =
            stitchContour(marchingSquares(unitGrid(4, 4), values, [&](double, double) { return centre; }));
        // One loop of eight points, or two diamonds of four. A centre of exactly 0 is outside and
        // keeps them apart.
        if (centre < 0) {
            ASSERT_EQ(loops.size(), 1);
            EXPECT_EQ(loops[0].size(), 8);
        } else {
            ASSERT_EQ(loops.size(), 2);
            EXPECT_EQ(loops[0].size(), 4);
            EXPECT_EQ(loops[1].size(), 4);
        }
    }
}

TEST(ContourStitcher, KeepsApartLoopsWhoseCrossingsAlmostMeet)
{
    // Two inside points two columns apart, the point between them barely outside: the two diamonds'
    // crossings lie within a hair of that point, on different grid edges, and must not merge.
    std::vector<double> values = gridWithInside(5, 3, {{1, 1}, {1, 3}});
    values[1 * 5 + 2] = 1e-9;
    const QList<QPolygonF> loops =
        stitchContour(marchingSquares(unitGrid(5, 3), values, [](double, double) { return 1.0; }));
    ASSERT_EQ(loops.size(), 2);
    EXPECT_EQ(loops[0].size(), 4);
    EXPECT_EQ(loops[1].size(), 4);
    // The left diamond ends at 1 + 1 / (1 + 1e-9), a billionth short of 2, and the right one
    // begins about as far beyond it. Rounded to half a cell, both would be the same point.
    EXPECT_LT(loops[0].boundingRect().right(), 2);
    EXPECT_GE(loops[1].boundingRect().left(), 2);
}

TEST(ContourStitcher, DropsChainsOfTwoPointsOrFewer)
{
    // A lone inside corner on the grid's border leaves an open chain of one segment.
    const std::vector<double> values = gridWithInside(3, 3, {{0, 0}});
    const ContourSegments segments = marchingSquares(unitGrid(3, 3), values, [](double, double) { return 1.0; });
    // Both ends lie on border edges, which belong to a single cell, so no other segment can
    // continue the chain.
    EXPECT_EQ(segments.size(), 1);
    EXPECT_TRUE(stitchContour(segments).isEmpty());
}

// Rounded-coordinate keys (buckets of half a cell), which the grid-edge keys replace.
std::pair<long long, long long> roundedKey(QPointF p, double cell)
{
    // With a cell of 3 the bucket is 1.5 wide: the grid point x = 3 gets key 2 and the midpoint x
    // = 1.5 key 1. Midpoints of different edges thus never share a key, but crossings close to one
    // grid point do.
    const double q = cell * 0.5;
    return {std::llround(p.x() / q), std::llround(p.y() / q)};
}

// Whether some rounded key holds ends that do not share one grid edge.
bool roundedKeysCollide(const ContourSegments& segments, double cell)
{
    std::map<std::pair<long long, long long>, QList<qsizetype>> ends;
    // Ends are numbered 2 × segment + end, the numbering `partner` answers in, so end 7 is end 1
    // of segment 3.
    for (qsizetype end = 0; end < 2 * segments.size(); ++end)
        ends[roundedKey(segments.point(end / 2, int(end % 2)), cell)].append(end);
    return std::any_of(ends.cbegin(), ends.cend(), [&](const auto& entry) {
        const QList<qsizetype>& list = entry.second;
        // A grid edge joins at most two ends, so three under one key are a collision, as are two
        // that are not partners. A single end is fine: it is where an open chain stops.
        return list.size() > 2 || (list.size() == 2 && segments.partner(list[0] / 2, int(list[0] % 2)) != list[1]);
    });
}

// Stitching keyed by rounded coordinates, walked the same way.
QList<QPolygonF> stitchByRoundedKeys(const ContourSegments& segments, double cell)
{
    // Each segment is listed under both its ends, in ascending order, so the search below takes
    // the lowest unvisited one. That choice decides the result when a key holds several.
    std::map<std::pair<long long, long long>, QList<std::pair<qsizetype, int>>> index;
    for (qsizetype s = 0; s < segments.size(); ++s) {
        index[roundedKey(segments.point(s, 0), cell)].append({s, 0});
        index[roundedKey(segments.point(s, 1), cell)].append({s, 1});
    }
    QList<QPolygonF> loops;
    std::vector<bool> visited(size_t(segments.size()), false);
    for (qsizetype start = 0; start < segments.size(); ++start) {
        if (visited[size_t(start)])
            continue;
        QPolygonF loop;
        qsizetype current = start;
        // The end by which the walk enters a segment; it leaves by the other, 1 - entry.
        int entry = 0;
        for (qsizetype steps = 0; !visited[size_t(current)] && steps < segments.size() + 2; ++steps) {
            visited[size_t(current)] = true;
            // Only the entry end is added, since the exit end is the next segment's entry. A
            // closed loop therefore has as many points as segments, and its first point is not
            // repeated.
            loop.append(segments.point(current, entry));
            const auto& candidates = index[roundedKey(segments.point(current, 1 - entry), cell)];
            const auto next = std::find_if(candidates.cbegin(), candidates.cend(),
                                           [&](const auto& e) { return !visited[size_t(e.first)]; });
            // Nothing unvisited continues from here: the loop is back at its start, or an open
            // chain has run out.
            if (next == candidates.cend())
                break;
            current = next->first;
            entry = next->second;
        }
        if (loop.size() > 2)
            loops.append(loop);
    }
    return loops;
}

ContourSegments sampledSegments(const QList<MorphMass>& masses, double k, double cell)
{
    QRectF bounds;
    for (const MorphMass& mass : masses)
        bounds |= mass.rect;
    // The margin of k leaves room around the masses for the outline to close. The result is
    // dereferenced unchecked, so callers must pass masses that a grid can be fitted to.
    const LiquidGrid grid = *LiquidGrid::fit(bounds.adjusted(-k, -k, k, k), masses.size(), cell, 200000);
    const FieldSampler field(masses, k);
    std::vector<double> values;
    // Rows outside, columns inside: marchingSquares expects row-major values, and the swapped
    // order would transpose the field.
    for (qsizetype i = 0; i < grid.rows; ++i)
        for (qsizetype j = 0; j < grid.cols; ++j)
            values.push_back(field.eval(grid.x(j), grid.y(i)));
    return marchingSquares(grid, values, [&](double x, double y) { return field.eval(x, y); });
}

TEST(ContourStitcher, MatchesRoundedKeysWhereTheyDoNotCollide)
{
    // Corners of ±1 put every crossing at an edge midpoint, so no two grid edges share a rounded key;
    // random signs and saddle centres give many loops, saddles and open chains along the border.
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const LiquidGrid grid{0, 0, 3, 24, 18, 0};
        std::vector<double> values(size_t(grid.points()));
        for (double& value : values)
            value = random() % 3 == 0 ? -1 : 1;
        // Keeps the first answer given for a centre, so a cell asked twice could not change its
        // mind. The random number is drawn on each call either way.
        std::map<std::pair<double, double>, double> centres;
        const ContourSegments segments = marchingSquares(grid, values, [&](double x, double y) {
            return centres.try_emplace({x, y}, random() % 2 ? -1.0 : 1.0).first->second;
        });
        // Fatal, because the comparison below means nothing once unrelated ends share a key.
        ASSERT_FALSE(roundedKeysCollide(segments, grid.cell));
        const QList<QPolygonF> loops = stitchContour(segments);
        EXPECT_GT(loops.size(), 5);
        // Covers the order of the loops, their starting points and their direction, not just their
        // shapes.
        EXPECT_EQ(loops, stitchByRoundedKeys(segments, grid.cell));
    }
}

TEST(ContourStitcher, UsesEverySegmentOnceWhereRoundedKeysWouldCollide)
{
    struct Case {
        const char* name;
        QList<MorphMass> masses;
        double cell;
        qsizetype loops;
    };
    // With k = 10 the tab bar's parts, 364 - 361 = 3 apart, melt into one loop, while pieces 7
    // apart stay two. The ring's second loop is its hole.
    const Case cases[] = {
        // Outlines on grid lines put crossings on grid points, where several edges meet.
        {"glyph button on the grid", {{QRectF(0, 0, 40, 40), 16}}, 3, 1},
        {"glyph button off the grid", {{QRectF(0.37, 0.21, 40, 40), 16}}, 3, 1},
        {"tab bar pulled", {{QRectF(0, 0, 361, 56), 56}, {QRectF(364, 0, 56, 56), 28}}, 6, 1},
        {"two pieces 7 apart", {{QRectF(0, 0, 40, 40), 16}, {QRectF(47, 0, 40, 40), 16}}, 3, 2},
        {"ring of boxes, with its hole",
         {{QRectF(0, 0, 90, 20), 6}, {QRectF(0, 70, 90, 20), 6}, {QRectF(0, 0, 20, 90), 6}, {QRectF(70, 0, 20, 90), 6}},
         3,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContourSegments segments = sampledSegments(c.masses, 10, c.cell);
        // Proves that the case is a hard one: without a collision it would show nothing about the
        // grid-edge keys.
        EXPECT_TRUE(roundedKeysCollide(segments, c.cell));
        const QList<QPolygonF> loops = stitchContour(segments);
        EXPECT_EQ(loops.size(), c.loops);
        qsizetype points = 0;
        for (const QPolygonF& loop : loops)
            points += loop.size();
        // Each segment gives one point, so equal totals mean that none was dropped or left in a
        // chain too short to keep.
        EXPECT_EQ(points, segments.size());
        // Holds only while `sampledSegments` uses the same margin, budget and field as
        // ClusterTrace.
        EXPECT_EQ(loops, ClusterTrace::traced(c.masses, 10, c.cell, 200000).loops);
    }
}

TEST(Chaikin, CutsEveryCornerOfTheClosedLoopPerPass)
{
    const QPolygonF square({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(chaikinSmooth(square, 0), square);
    // Each edge is replaced by its points at a quarter and three quarters: (0, 0) to (4, 0) gives
    // (1, 0) and (3, 0). The last edge runs back to the first corner, giving (0, 3) and (0, 1).
    EXPECT_EQ(chaikinSmooth(square, 1), QPolygonF({{1, 0}, {3, 0}, {4, 1}, {4, 3}, {3, 4}, {1, 4}, {0, 3}, {0, 1}}));
    // Every pass doubles the points: 4 × 2 × 2 × 2 = 32.
    EXPECT_EQ(chaikinSmooth(square, 3).size(), 32);
}

TEST(ClusterTrace, SmoothsEachStitchedLoopWithTwoPassesAtTheConfiguredCell)
{
    const QList<MorphMass> box = {{QRectF(0, 0, 40, 40), 16}};
    const ClusterTrace traced = ClusterTrace::traced(box, 10, 3, 200000);
    EXPECT_EQ(traced.level, 0);
    // The box of 40 with a margin of 10 on both sides spans 60, or 20 cells of 3, hence 21 points
    // each way.
    EXPECT_EQ(traced.samplesEvaluated, 21 * 21);
    ASSERT_EQ(traced.loops.size(), 1);
    const qsizetype n = traced.loops[0].size();
    const ClusterTrace smoothed = ClusterTrace::smoothed(box, 10, 3, 200000);
    ASSERT_EQ(smoothed.loops.size(), 1);
    // Two passes, each doubling the count.
    EXPECT_EQ(smoothed.loops[0].size(), 4 * n);

    // Every stitched point lies on the outline, up to the straight chords between grid samples.
    const FieldSampler field(box, 10);
    for (const QPointF p : traced.loops[0])
        EXPECT_NEAR(field.eval(p.x(), p.y()), 0, 0.05);
    // Cutting corners leaves points on a straight side where they are, so the box keeps its extent
    // to within a tenth of a cell.
    EXPECT_NEAR(smoothed.loops[0].boundingRect().left(), 0, 0.3);
    EXPECT_NEAR(smoothed.loops[0].boundingRect().right(), 40, 0.3);
}

TEST(ClusterTrace, GrowsTheCellAndSmoothsMoreOverTheBudget)
{
    struct Case {
        const char* name;
        QList<MorphMass> masses;
        int level;
        qsizetype points;
    };
    // The budget counts points times masses. At a cell of 2, the first case needs 511 × 411 =
    // 210021 evaluations, over 200000. The grown grid need not fall below the budget: 499 × 402 is
    // 200598.
    const Case cases[] = {
        {"just over", {{QRectF(0, 0, 1000, 800), 16}}, 1, 499 * 402},
        {"fourfold",
         {{QRectF(0, 0, 1000, 1000), 16}, {QRectF(1500, 1500, 1000, 1000), 16}, {QRectF(3000, 3000, 1000, 1000), 16}},
         2,
         260 * 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClusterTrace traced = ClusterTrace::traced(c.masses, 10, 2, 200000);
        const ClusterTrace smoothed = ClusterTrace::smoothed(c.masses, 10, 2, 200000);
        EXPECT_EQ(traced.level, c.level);
        EXPECT_EQ(traced.samplesEvaluated, c.points * c.masses.size());
        ASSERT_EQ(traced.loops.size(), c.masses.size());
        ASSERT_EQ(smoothed.loops.size(), traced.loops.size());
        // The level adds to the two usual passes: at level 1 a loop grows 8 times, at level 2 16
        // times, making up for the coarser grid.
        for (qsizetype i = 0; i < traced.loops.size(); ++i)
            EXPECT_EQ(smoothed.loops[i].size(), traced.loops[i].size() << (2 + c.level));
    }
}

} // namespace
} // namespace qb
