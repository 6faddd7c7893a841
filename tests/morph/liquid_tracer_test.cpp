#include "morph/liquid_field/cluster_trace.h"
#include "morph/liquid_field/liquid_tracer.h"

#include <gtest/gtest.h>

#include <limits>

namespace qb {
namespace {

qsizetype subpaths(const QPainterPath& path)
{
    qsizetype count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).isMoveTo() ? 1 : 0;
    return count;
}

MorphMass piece(double x, double y = 0, double side = 40, double radius = 16)
{
    return {QRectF(x, y, side, side), radius};
}

TEST(LiquidTracer, EmptyFieldGivesAnEmptyEvenOddPathAndCachesTheEmptyCluster)
{
    LiquidTracer tracer;
    const QPainterPath path = tracer.trace({{}, 10}, 6);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(path.fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(tracer.cacheEntryCount(), 1);
    EXPECT_EQ(tracer.lastTrace().samplesEvaluated, 0);
    tracer.trace({{}, 10}, 6);
    EXPECT_EQ(tracer.lastTrace().clustersReused, 1);
}

TEST(LiquidTracer, SamplesTheGlyphButtonOnItsGridAndSmoothsEachPointIntoFour)
{
    const QList<MorphMass> glyph = {piece(0)};
    const qsizetype stitched = ClusterTrace::traced(glyph, 10, 3, 200000).loops.at(0).size();
    LiquidTracer tracer;
    const QPainterPath path = tracer.trace({glyph, 10}, 3);
    EXPECT_EQ(tracer.lastTrace().samplesEvaluated, 21 * 21);
    EXPECT_EQ(subpaths(path), 1);
    EXPECT_EQ(path.elementCount(), 4 * stitched + 1); // the close adds a line back to the start
    EXPECT_NEAR(path.boundingRect().left(), 0, 0.3);
    EXPECT_NEAR(path.boundingRect().bottom(), 40, 0.3);
    EXPECT_TRUE(path.contains(QPointF(20, 20)));
    EXPECT_FALSE(path.contains(QPointF(1, 1))); // the rounded corner
}

TEST(LiquidTracer, TwoPiecesJoinBelowAGapOfFiveAndClusterUpToAGapOfK)
{
    // Between flat sides g apart the field at the midpoint is g / 2 − k / 4: the outlines join below 5.
    struct Case {
        double gap;
        int clusters;
        qsizetype loops;
    };
    const Case cases[] = {
        {-10, 1, 1}, {0, 1, 1},  {3, 1, 1},      {4.5, 1, 1}, {5.5, 1, 2},
        {7, 1, 2},   {10, 1, 2}, {10.001, 2, 2}, {12, 2, 2},  {30, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        LiquidTracer tracer;
        const QPainterPath path = tracer.trace({{piece(0), piece(40 + c.gap)}, 10}, 3);
        EXPECT_EQ(tracer.lastTrace().clustersRetraced, c.clusters);
        EXPECT_EQ(tracer.cacheEntryCount(), c.clusters);
        EXPECT_EQ(subpaths(path), c.loops);
        EXPECT_EQ(path.contains(QPointF(40 + c.gap / 2, 20)), c.loops == 1);
    }
}

TEST(LiquidTracer, ClustersIgnoreCornerRadiiAndKZeroJoinsOnlyTouchingBoxes)
{
    struct Case {
        const char* name;
        QList<MorphMass> masses;
        double k;
        int clusters;
        qsizetype loops;
    };
    const Case cases[] = {
        // Circles whose squares touch at a corner: gap 0, one cluster, yet far enough apart to stay two shapes.
        {"diagonal circles", {piece(0, 0, 40, 20), piece(40, 40, 40, 20)}, 10, 1, 2},
        {"k 0, touching", {piece(0, 0, 40, 0), piece(40, 0, 40, 0)}, 0, 1, 1},
        {"k 0, apart", {piece(0, 0, 40, 0), piece(40.5, 0, 40, 0)}, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiquidTracer tracer;
        const QPainterPath path = tracer.trace({c.masses, c.k}, 3);
        EXPECT_EQ(tracer.lastTrace().clustersRetraced, c.clusters);
        EXPECT_EQ(subpaths(path), c.loops);
    }
}

TEST(LiquidTracer, RetracesOnlyClustersWhoseSignatureChanged)
{
    LiquidTracer tracer;
    const QList<MorphMass> left = {piece(0), piece(44)};
    const MorphMass right = piece(200);
    const QPainterPath first = tracer.trace({left + QList{right}, 10}, 3);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 2);
    const qint64 rightSamples = ClusterTrace::traced({right}, 10, 3, 200000).samplesEvaluated;

    const QPainterPath again = tracer.trace({left + QList{right}, 10}, 3);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 0);
    EXPECT_EQ(tracer.lastTrace().clustersReused, 2);
    EXPECT_EQ(tracer.lastTrace().samplesEvaluated, 0);
    EXPECT_EQ(again, first);

    // Moving one cluster retraces that cluster alone.
    tracer.trace({left + QList{piece(201)}, 10}, 3);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 1);
    EXPECT_EQ(tracer.lastTrace().clustersReused, 1);
    EXPECT_EQ(tracer.lastTrace().samplesEvaluated, rightSamples);

    // A cluster that disappears is dropped, so bringing it back retraces it.
    tracer.trace({left, 10}, 3);
    EXPECT_EQ(tracer.cacheEntryCount(), 1);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 0);
    tracer.trace({left + QList{piece(201)}, 10}, 3);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 1);

    // k is part of every cluster's signature.
    tracer.trace({left + QList{piece(201)}, 9}, 3);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 2);
}

TEST(LiquidTracer, SignatureKeepsTheCellAndRadiusAsGiven)
{
    LiquidTracer tracer;
    const QList<MorphMass> glyph = {piece(0)};
    // Cell 1 samples at the minimum cell 2, as 1.5 does, yet 1.5 is a different signature.
    const QPainterPath atOne = tracer.trace({glyph, 10}, 1);
    EXPECT_EQ(tracer.lastTrace().samplesEvaluated, 31 * 31);
    const QPainterPath atOneAndAHalf = tracer.trace({glyph, 10}, 1.5);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 1);
    EXPECT_EQ(atOneAndAHalf, atOne);
    tracer.trace({glyph, 10}, 1.5);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 0);

    // The shell capsule: radius 56 samples as 28, but its signature keeps 56.
    const QPainterPath capsule = tracer.trace({{{QRectF(0, 0, 200, 56), 56}}, 10}, 6);
    const QPainterPath limited = tracer.trace({{{QRectF(0, 0, 200, 56), 28}}, 10}, 6);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 1);
    EXPECT_EQ(limited, capsule);
}

TEST(LiquidTracer, NanNeverMatchesTheCache)
{
    LiquidTracer tracer;
    const MorphMass broken{QRectF(0, 0, 40, 40), std::numeric_limits<double>::quiet_NaN()};
    const LiquidField field{{broken, piece(200)}, 10};
    tracer.trace(field, 3);
    const QPainterPath path = tracer.trace(field, 3);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 1);
    EXPECT_EQ(tracer.lastTrace().clustersReused, 1);
    EXPECT_EQ(subpaths(path), 1); // NaN samples count as outside
}

TEST(LiquidTracer, DropsAClusterBeyondTheGridCapWhileOthersDraw)
{
    LiquidTracer tracer;
    const MorphMass thread{QRectF(0, 0, 2'000'000, 1), 0};
    const QPainterPath path = tracer.trace({{thread, piece(0, 100)}, 0.5}, 2);
    EXPECT_EQ(tracer.lastTrace().clustersRetraced, 2);
    EXPECT_EQ(tracer.lastTrace().samplesEvaluated, 22 * 22); // the glyph's grid alone: 41 / 2 rounds up to 21 cells
    EXPECT_EQ(tracer.cacheEntryCount(), 2);
    EXPECT_EQ(subpaths(path), 1);
    EXPECT_GT(path.boundingRect().top(), 99);
}

TEST(LiquidTracer, SmallerBudgetsGrowTheCellSooner)
{
    LiquidTracer tracer(LiquidTracer::Limits{.minCell = 2, .sampleBudget = 100});
    tracer.trace({{piece(0)}, 10}, 3);
    EXPECT_LE(tracer.lastTrace().samplesEvaluated, 2 * 100);
    EXPECT_GT(tracer.lastTrace().samplesEvaluated, 0);
}

} // namespace
} // namespace qb
