/*
 * Checks that section labels are upper-cased and that a section header lays out its caption and
 * hairline on a centred 640 px column, by mapping both child widgets into the header's
 * coordinates.
 */
#include "core/widgets/layout/hairline.h"
#include "core/widgets/scroll/section_label.h"
#include "support/ui/test_host.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(FeedSectionHeader, UpperCasesItsLabelAndDrawsAHairline12PxAfterItInTheReadableColumn)
{
    TestHost host(QSize(1000, 200));
    auto* label = new SectionLabel(QStringLiteral("жанр"));
    EXPECT_EQ(label->text(), QStringLiteral("ЖАНР"));
    delete label;

    auto* header = host.place(new FeedSectionHeader(QStringLiteral("new arrivals")));
    header->resize(1000, header->sizeHint().height());
    host.time().flush();
    EXPECT_EQ(header->label()->text(), QStringLiteral("NEW ARRIVALS"));
    const QRect caption(header->label()->mapTo(header, QPoint()), header->label()->size());
    // In a 1000 px header the column starts at 180 and ends at 820.
    EXPECT_EQ(caption.left(), (1000 - 640) / 2);
    EXPECT_EQ(caption.top(), 20);
    auto* line = header->findChild<Hairline*>();
    ASSERT_NE(line, nullptr);
    const QRect rule(line->mapTo(header, QPoint()), line->size());
    // QRect::right() is the last column inside, so 1 is added before the 12 px gap.
    EXPECT_EQ(rule.left(), caption.right() + 1 + 12);
    EXPECT_EQ(rule.right(), (1000 + 640) / 2 - 1);
    EXPECT_EQ(rule.height(), 1);
    // 20 px above the caption and 8 px below it; the hairline adds no height.
    EXPECT_EQ(header->sizeHint().height(), 20 + caption.height() + 8);
}

} // namespace
} // namespace qb
