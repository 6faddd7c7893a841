#include "morph/skin/inner_band.h"

#include <QPainterPath>
#include <gtest/gtest.h>

namespace qb {
namespace {

// A frame: a 100 × 100 square with a 40 × 40 hole, both loops in either direction.
TEST(InnerBandTest, LiesInsideTheFilledSideOfOuterLoopsAndHoles)
{
    for (const int reversed : {0, 1, 2, 3}) {
        SCOPED_TRACE(reversed);
        QPolygonF outer{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)};
        QPolygonF hole{QPointF(30, 30), QPointF(70, 30), QPointF(70, 70), QPointF(30, 70)};
        if (reversed & 1)
            std::reverse(outer.begin(), outer.end());
        if (reversed & 2)
            std::reverse(hole.begin(), hole.end());
        QPainterPath frame;
        frame.setFillRule(Qt::OddEvenFill);
        frame.addPolygon(outer);
        frame.closeSubpath();
        frame.addPolygon(hole);
        frame.closeSubpath();

        const QPainterPath band = innerBand(frame, 2);
        for (const QPointF in : {QPointF(1, 50), QPointF(50, 99), QPointF(99, 1), QPointF(29, 50), QPointF(50, 71)})
            EXPECT_TRUE(band.contains(in)) << in.x() << ", " << in.y();
        for (const QPointF out : {QPointF(-1, 50), QPointF(3, 50), QPointF(15, 15), QPointF(27, 50), QPointF(31, 50),
                                  QPointF(50, 50), QPointF(101, 50)})
            EXPECT_FALSE(band.contains(out)) << out.x() << ", " << out.y();
    }
}

} // namespace
} // namespace qb
