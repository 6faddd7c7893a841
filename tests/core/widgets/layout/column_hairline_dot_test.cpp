/*
 * These tests check the geometry and pixels of three layout widgets: a centred content column, a
 * one-pixel line and a small round dot. The column and line tests place their widgets in a test
 * host, which supplies theme, time and window zone, while the dot is rendered alone. Painted
 * results are read back from images that start out transparent.
 */
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_zone.h"
#include "core/widgets/layout/content_column.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/layout/status_dot.h"
#include "layout_test_support.h"
#include "support/ui/test_host.h"

#include <QHBoxLayout>
#include <QImage>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Caption buttons 142 px wide at the right edge: the title line keeps 142 + 8 px clear there.
const WindowZone trailingButtons{
    .trailing = WindowZoneEdge{.width = 142, .buttons = {WindowButton::minimize, WindowButton::close}}};

TEST(ContentColumnTest, LineInsetsCentreTheColumnAndKeepClearOfTheCaptionButtons)
{
    TestHost host;
    struct Case {
        qreal width;
        bool caption;
        QMarginsF insets;
    };
    // At 1000 px the 640 px column leaves (1000 − 640) / 2 = 180 on each side. At 500 px nothing
    // is left over, so the 16 px minimum applies, and the caption buttons raise the right side to
    // 150.
    const Case cases[] = {
        {1000, false, QMarginsF(180, 0, 180, 0)},
        {500, false, QMarginsF(16, 0, 16, 0)},
        {500, true, QMarginsF(16, 0, 150, 0)},
        // Where the column's own margin is wider than the buttons, it wins.
        {1000, true, QMarginsF(180, 0, 180, 0)},
    };
    for (const Case& c : cases) {
        host.showZone(c.caption ? trailingButtons : WindowZone{});
        EXPECT_EQ(ContentColumn::lineInsetsOf(&host, c.width), c.insets) << c.width << (c.caption ? " caption" : "");
    }
}

TEST(ContentColumnTest, TheChildIsCentredAtMost640WideOrPlacedByTheLineInsets)
{
    TestHost host(QSize(1000, 400));
    auto* row = host.place(new QWidget);
    auto* centred = new ContentColumn(new QWidget, false, row);
    // The flag selects the line insets. Without it the child is merely centred and may fill a
    // narrow column to its edges.
    auto* inset = new ContentColumn(new QWidget, true, row);
    for (ContentColumn* column : {centred, inset}) {
        column->setGeometry(0, 0, 1000, 400);
        column->show();
    }
    EXPECT_EQ(centred->child()->geometry(), QRect(180, 0, 640, 400));
    EXPECT_EQ(inset->child()->geometry(), QRect(180, 0, 640, 400));

    for (ContentColumn* column : {centred, inset})
        column->setGeometry(0, 0, 500, 400);
    EXPECT_EQ(centred->child()->geometry(), QRect(0, 0, 500, 400));
    // 500 less 16 on both sides is 468. With the buttons shown it becomes 500 − 16 − 150 = 334.
    EXPECT_EQ(inset->child()->geometry(), QRect(16, 0, 468, 400));

    // The caption buttons appear while the column stays as wide: it makes room at once.
    host.showZone(trailingButtons);
    EXPECT_EQ(inset->child()->geometry(), QRect(16, 0, 334, 400));
    EXPECT_EQ(centred->child()->geometry(), QRect(0, 0, 500, 400));
}

TEST(ContentColumnTest, ShowsItsChildUnlessItsMakerHidItEvenInAShownWindow)
{
    TestHost host(QSize(800, 400));
    auto* row = host.place(new QWidget);
    host.time().flush();
    for (const bool hidden : {false, true}) {
        // Qt does not show a widget added to a visible parent by itself, so a fresh child and a
        // deliberately hidden one both start out invisible. The column has to tell them apart.
        auto* child = new QWidget;
        if (hidden)
            child->hide();
        auto* column = new ContentColumn(child, false, row);
        column->show();
        EXPECT_EQ(child->isVisible(), !hidden) << (hidden ? "hidden" : "fresh");
        child->show();
        EXPECT_TRUE(child->isVisible());
    }
}

TEST(HairlineTest, IsOnePixelAcrossAndItsLengthOrTheLayoutsAlong)
{
    TestHost host(QSize(300, 100));
    auto* row = host.place(new QWidget);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* vertical = new Hairline(Qt::Vertical, 20);
    auto* horizontal = new Hairline(Qt::Horizontal);
    layout->addWidget(vertical);
    layout->addWidget(horizontal);
    host.time().flush();
    EXPECT_EQ(vertical->size(), QSize(1, 20));
    EXPECT_EQ(horizontal->height(), 1);
    // A lower bound, since the spacing between the two lines depends on the style.
    EXPECT_GT(horizontal->width(), 250);

    QImage image(vertical->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Leaving out the window background keeps it from covering the transparent image, so the
    // sampled pixel is the line's own paint.
    vertical->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(0, 10), host.theme().theme()->colorScheme.outlineVariant);
}

TEST(StatusDotTest, IsSevenPixelsFilledInTheMiddleAndRingedAtTheEdge)
{
    StatusDot dot(QColor(220, 30, 40), QColor(255, 255, 255));
    EXPECT_EQ(dot.size(), QSize(7, 7));
    QImage image(dot.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    dot.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(3, 3), QColor(220, 30, 40));
    // The leftmost pixel of the middle row. The limits allow for smoothed edges, and green
    // separates ring from fill: 255 against 30.
    const QColor edge = image.pixelColor(0, 3);
    EXPECT_GT(edge.alpha(), 230);
    EXPECT_GT(edge.green(), 230) << "the ring, not the fill";
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "a circle, not a square";
}

} // namespace
} // namespace qb
