#include "platform/window/window_edges.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(WindowEdges, PointsNearTheBorderNameTheirEdges)
{
    const QSizeF size(800, 600);
    struct Case {
        QPointF at;
        Qt::Edges edges;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {{400, 300}, {}, Qt::ArrowCursor},
        {{0, 300}, Qt::LeftEdge, Qt::SizeHorCursor},
        {{5.9, 300}, Qt::LeftEdge, Qt::SizeHorCursor},
        {{6, 300}, {}, Qt::ArrowCursor},
        {{799, 300}, Qt::RightEdge, Qt::SizeHorCursor},
        {{400, 2}, Qt::TopEdge, Qt::SizeVerCursor},
        {{400, 595}, Qt::BottomEdge, Qt::SizeVerCursor},
        {{1, 1}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
        {{798, 598}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
        {{798, 1}, Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor},
        {{1, 598}, Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor},
        {{-1, 300}, {}, Qt::ArrowCursor},
        {{800, 300}, {}, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        const Qt::Edges edges = resizeEdgesAt(c.at, size, 6);
        EXPECT_EQ(edges, c.edges) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(resizeCursorFor(edges), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

TEST(WindowEdges, ResizingMovesOnlyTheDraggedEdgesAndKeepsTheMinimum)
{
    const QRect start(100, 100, 800, 600);
    const QSize minimum(480, 360);
    EXPECT_EQ(resizedGeometry(start, Qt::RightEdge, {50, 30}, minimum), QRect(100, 100, 850, 600));
    EXPECT_EQ(resizedGeometry(start, Qt::LeftEdge | Qt::TopEdge, {-20, 10}, minimum), QRect(80, 110, 820, 590));
    // Past the minimum the dragged edge stops; the opposite one never moves.
    EXPECT_EQ(resizedGeometry(start, Qt::LeftEdge, {500, 0}, minimum), QRect(420, 100, 480, 600));
    EXPECT_EQ(resizedGeometry(start, Qt::BottomEdge, {0, -400}, minimum), QRect(100, 100, 800, 360));
}

} // namespace
} // namespace qb
