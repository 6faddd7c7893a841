/*
 * Checks the arithmetic that turns weighted slots into target spans, then maps an x position to a
 * target, a segment between centres, a width or a colour. Slot widths come first, spans are laid
 * out from them, and the lookups read only the spans.
 */
#include "core/widgets/pill/ink_pill_geometry.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using G = InkPillGeometry;

// The same gap goes into both steps: the widths leave room for it, the spans skip over it.
QList<G::Span> spansOf(int slots, double width, double gap)
{
    const QList<InkPillSlot> list(slots, InkPillSlot{});
    return G::_spansOf(list, G::_slotWidths(list, width, gap), gap);
}

TEST(InkPillGeometryTest, ThreeSlotsWithAGapShareTheWidth)
{
    const QList<G::Span> spans = spansOf(3, 301, 1);
    ASSERT_EQ(spans.size(), 3);
    // (301 - 2 * 1) / 3 = 99.667, and the next slot starts one gap later. The boundary is then
    // 99.667 + 0.5 = 100.167, between the two positions tried below.
    EXPECT_NEAR(spans[0].width, 99.667, 0.001);
    EXPECT_NEAR(spans[1].start, 100.667, 0.001);
    // The boundary between slots 0 and 1 lies in the middle of the gap.
    EXPECT_EQ(G::_targetAt(spans, 1, 100.16), 0);
    EXPECT_EQ(G::_targetAt(spans, 1, 100.17), 1);
    EXPECT_EQ(G::_targetAt(spans, 1, 1000), 2);
    EXPECT_EQ(G::_targetAt(spans, 1, -5), 0);
}

TEST(InkPillGeometryTest, CountsSplitSlotsIntoTargets)
{
    // Width share first, then number of targets: 300 splits into 100 and 200, and the second
    // slot's 200 into two targets of 100.
    const QList<InkPillSlot> slots{{1, 1}, {2, 2}};
    const QList<G::Span> spans = G::_spansOf(slots, G::_slotWidths(slots, 300, 0), 0);
    EXPECT_EQ(spans, (QList<G::Span>{{0, 100}, {100, 100}, {200, 100}}));
    EXPECT_EQ(G::_firstTargetOf(slots, 1), 1);
    // Past the last slot: the last target.
    EXPECT_EQ(G::_firstTargetOf(slots, 7), 2);
    EXPECT_EQ(G::_slotOfTarget(slots, 2), 1);
    // An index past the end is held to the last target, whose centre is 200 + 50.
    EXPECT_EQ(G::_centerOf(spans, 9), 250);
}

TEST(InkPillGeometryTest, SegmentsRunBetweenCentres)
{
    // Centres lie at 50, 150 and 250, so 75 is (75 - 50) / 100 = 0.25 into the first segment.
    // Positions outside the outer centres are held to them.
    const QList<G::Span> spans = spansOf(3, 300, 0);
    const struct {
        double x;
        G::Segment segment;
    } cases[] = {
        {10, {0, 0}},
        {50, {0, 0}},
        {75, {0, 0.25}},
        // On a middle centre: the end of the segment before it.
        {150, {0, 1}},
        {200, {1, 0.5}},
        {250, {2, 0}},
        {290, {2, 0}},
    };
    for (const auto& c : cases) {
        const G::Segment segment = G::_segmentAt(spans, c.x);
        EXPECT_EQ(segment.index, c.segment.index) << c.x;
        EXPECT_DOUBLE_EQ(segment.fraction, c.segment.fraction) << c.x;
    }
    EXPECT_EQ(G::_segmentAt(spansOf(1, 100, 0), 80), G::Segment{});
}

TEST(InkPillGeometryTest, NearestTargetPrefersTheLowerOnATie)
{
    const QList<G::Span> spans = spansOf(2, 200, 0);
    // Centres are 50 and 150: 100 is equally far from both, 101 is 51 from one and 49 from the
    // other.
    EXPECT_EQ(G::_nearestTarget(spans, 100), 0);
    EXPECT_EQ(G::_nearestTarget(spans, 101), 1);
    EXPECT_EQ(G::_nearestTarget({}, 50), 0);
}

TEST(InkPillGeometryTest, HalfwayBetweenSlotsWidthAndInkAreMixed)
{
    const QList<InkPillSlot> slots{{1, 1}, {3, 1}};
    const QList<G::Span> spans = G::_spansOf(slots, G::_slotWidths(slots, 400, 0), 0);
    // Centres at 50 and 250; widths 100 and 300.
    EXPECT_DOUBLE_EQ(G::_restWidthAt(spans, 150), 200);
    EXPECT_DOUBLE_EQ(G::_restWidthAt({}, 150), 0);
    const G::Ink ink = [](int slot) { return slot == 0 ? QColor(0, 0, 0) : QColor(200, 100, 50); };
    // At 150, halfway between the centres, each channel is the mean of both inks; at the last
    // centre the second ink stands unmixed.
    EXPECT_EQ(G::_inkAt(spans, ink, 150), QColor(100, 50, 25));
    EXPECT_EQ(G::_inkAt(spans, ink, 250), QColor(200, 100, 50));
}

} // namespace
} // namespace qb
