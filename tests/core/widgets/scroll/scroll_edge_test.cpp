/*
 * Checks how content fades into a colour at the edges of a view, both as amounts and as rendered
 * pixels. Scrolling moves an amount between 0 and 1, by 1/16 per pixel in the overlay tests and
 * 1/48 in the strip test, and the bands draw with it. The content is black, so a grabbed pixel is
 * simply the fade colour times its alpha. Several tests also look up the widget under a point,
 * since the bands lie above the content but must leave it the clicks.
 */
#include "core/app/theme/theme_scope.h"
#include "core/widgets/scroll/chrome_ground.h"
#include "core/widgets/scroll/edge_faded_strip.h"
#include "core/widgets/scroll/fade_band.h"
#include "core/widgets/scroll/scroll_edge_dissolve.h"
#include "core/widgets/scroll/scroll_edge_overlay.h"
#include "core/widgets/scroll/scroll_edge_shadow.h"
#include "core/widgets/scroll/viewport_edge_dissolve.h"
#include "support/ui/test_host.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/view_padding_scope.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Black content of a fixed length.
class Black : public QWidget {
public:
    explicit Black(QSize size) : _size(size) {}
    QSize sizeHint() const override { return _size; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }

private:
    QSize _size;
};

// A vertical view inside an overlay, placed in a 400 by 600 host. The member initialisers run
// before the constructor's body, so host and content already exist when the body wires them up;
// view and overlay hold no value until then.
struct Screen {
    explicit Screen(AxisDirection direction = AxisDirection::down, QWidget* searchHeader = nullptr)
    {
        view = new ScrollView(direction);
        view->setContent(content);
        overlay = host.place(new ScrollEdgeOverlay({.body = view, .searchHeader = searchHeader}));
    }
    TestHost host{QSize(400, 600)};
    // Taller than the 600 px host, which leaves 1400 px to scroll.
    Black* content = new Black(QSize(400, 2000));
    ScrollView* view;
    ScrollEdgeOverlay* overlay;
};

TEST(ScrollEdgeShadow, DissolvesTheContentIntoTheSurfaceThroughItsFourStops)
{
    Screen screen;
    screen.host.padding().setPadding(QMarginsF(0, 56, 0, 0));
    // 8 px into the 16 px ramp gives 8 / 16 = 0.5.
    screen.view->jumpTo(8);
    screen.host.time().flush();
    ASSERT_EQ(screen.overlay->dissolve(), 0.5);
    // The 56 px of top padding plus 48 px below it: 56 + 48 = 104.
    ASSERT_EQ(screen.overlay->shadow()->bandHeight(), 104);

    const QImage image = screen.overlay->grab().toImage();
    const QColor surface = ThemeScope::of(screen.overlay).colorScheme.surface;
    // Over black the surface shows at the band's alpha; a row samples the gradient at its centre.
    const struct {
        int row;
        // Already scaled by the amount of 0.5: 0.4 is 0.8 * 0.5 and 0.225 is 0.45 * 0.5. Row 104
        // is the first one below the band.
        double alpha;
    } probes[] = {{0, 0.5}, {33, 0.4}, {68, 0.225}, {104, 0.0}};
    for (const auto& probe : probes) {
        const QColor seen = image.pixelColor(200, probe.row);
        EXPECT_NEAR(seen.red(), surface.red() * probe.alpha, 3.0) << probe.row;
        EXPECT_NEAR(seen.green(), surface.green() * probe.alpha, 3.0) << probe.row;
        EXPECT_NEAR(seen.blue(), surface.blue() * probe.alpha, 3.0) << probe.row;
    }
}

TEST(ScrollEdgeOverlay, OnlyItsOwnVerticalViewDrivesTheAmount)
{
    Screen screen;
    // Both inner views are descendants of the outer content, so their scrolling happens inside the
    // overlay and could be mistaken for that of its own view.
    auto* nested = new ScrollView(AxisDirection::down, screen.content);
    nested->setGeometry(0, 200, 400, 200);
    nested->setContent(new Black(QSize(400, 1000)));
    auto* strip = new ScrollView(AxisDirection::right, screen.content);
    strip->setGeometry(0, 450, 400, 80);
    strip->setContent(new Black(QSize(2000, 80)));
    nested->show();
    strip->show();

    testing::sendWheel(nested, QPoint(0, -120));
    testing::sendWheel(strip, QPoint(-120, 0));
    // A wheel delta of 120 scrolls 100 px. Both views did move, so the 0 that follows is not for
    // want of scrolling.
    EXPECT_EQ(nested->pixels(), 100);
    EXPECT_EQ(strip->pixels(), 100);
    EXPECT_EQ(screen.overlay->dissolve(), 0);

    screen.view->jumpTo(4);
    EXPECT_EQ(screen.overlay->dissolve(), 0.25);
    EXPECT_EQ(ScrollEdgeDissolve::of(screen.content), 0.25);
    // 40 / 16 is more than 1, so the amount is capped.
    screen.view->jumpTo(40);
    EXPECT_EQ(screen.overlay->dissolve(), 1);
}

TEST(ScrollEdgeOverlay, AnUpwardAxisUsesTheExtentAfter)
{
    Screen screen(AxisDirection::up);
    // Offset 0 of a bottom-anchored list shows its end: everything above is still to come.
    screen.view->jumpTo(screen.view->metrics().maxScrollExtent - 4);
    // 4 px remain beyond this offset and 4 / 16 = 0.25, the same as 4 px down an ordinary view.
    EXPECT_EQ(screen.overlay->dissolve(), 0.25);
}

TEST(ScrollEdgeOverlay, ASearchHeaderReplacesTheShadowAndBandsLetClicksThrough)
{
    {
        auto* header = new Black(QSize(400, 64));
        Screen withHeader(AxisDirection::down, header);
        // With a search header shadow() is null, so code that reads the shadow has to allow for
        // that.
        EXPECT_EQ(withHeader.overlay->shadow(), nullptr);
        EXPECT_EQ(header->geometry(), QRect(0, 0, 400, 64));
    }
    Screen plain;
    plain.view->jumpTo(20);
    ASSERT_TRUE(plain.overlay->shadow()->isVisible());
    // childAt passes over widgets that are transparent for mouse events. Finding the content at
    // row 20, under a visible band, shows that the band does not take the click.
    EXPECT_EQ(plain.overlay->childAt(200, 20), plain.content);

    QWidget outside;
    // A widget with no overlay above it reads as not dissolved.
    EXPECT_EQ(ScrollEdgeDissolve::of(&outside), 0);
}

TEST(ChromeGround, HangsItsBandBelowItsBoxAndLetsClicksThrough)
{
    // A header that paints nothing of its own, over the ground.
    class Header : public QWidget {
    public:
        QSize sizeHint() const override { return QSize(400, 64); }
    };
    auto* ground = new ChromeGround(new Header);
    Screen screen(AxisDirection::down, ground);
    const QColor surface = ThemeScope::of(ground).colorScheme.surface;
    // Grabs anew on each call, so a probe shows the state at that moment.
    auto probe = [&](int row) { return screen.overlay->grab().toImage().pixelColor(200, row); };
    EXPECT_EQ(probe(10), surface);
    // Amount 0 hangs nothing over the black content.
    EXPECT_EQ(probe(64), QColor(Qt::black));

    // Set by hand: the view itself stays at offset 0 throughout this test.
    ground->setDissolve(0.5);
    screen.host.time().flush();
    // Row 64 is the first below the 64 px header and carries the full amount; by row 64 + 48 = 112
    // the band has ended.
    EXPECT_NEAR(probe(64).red(), surface.red() * 0.5, 3.0);
    EXPECT_EQ(probe(64 + 48), QColor(Qt::black));
    EXPECT_EQ(screen.overlay->childAt(200, 80), screen.content);
}

TEST(ScrollEdgeShadow, ScrollingAThousandPixelsAsksForAtMostSeventeenRepaints)
{
    Screen screen;
    screen.host.time().flush();
    for (int i = 0; i < 100; ++i) {
        // A delta of 12 scrolls 10 px, so 100 of them make 1000. The flush after each one keeps
        // the steps from being merged into a single frame.
        testing::sendWheel(screen.view, QPoint(0, -12));
        screen.host.time().flush();
    }
    EXPECT_EQ(screen.view->pixels(), 1000);
    // The lower bound catches a band that never repaints. The upper one can hold because the
    // amount stops changing after 16 px, however far the scroll goes on.
    EXPECT_GE(screen.overlay->shadow()->repaintRequests(), 1);
    EXPECT_LE(screen.overlay->shadow()->repaintRequests(), 17);
}

TEST(FloatingTopControls, SitOnTheChromeLineWithEightPixelGapsAndLetClicksThrough)
{
    TestHost host(QSize(400, 600));
    auto square = [] { return new Black(QSize(40, 40)); };
    QList<QWidget*> trailing{square(), square(), square()};
    QWidget* back = square();
    auto* body = new Black(QSize(400, 600));
    host.place(new ScrollEdgeOverlay({.body = body, .backButton = back, .trailing = trailing}));
    host.time().flush();

    EXPECT_EQ(back->geometry(), QRect(16, 8, 40, 40));
    // QRect::right() is the last column inside the rectangle, hence the extra 1. The last control
    // therefore starts at x = 344.
    EXPECT_EQ(trailing[2]->geometry().right(), 400 - 16 - 1);
    // The list runs from left to right, which puts the three controls at x = 248, 296 and 344.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(trailing[i + 1]->x() - (trailing[i]->x() + trailing[i]->width()), 8) << i;
    // Between the controls the content below takes the click.
    EXPECT_EQ(body->parentWidget()->childAt(trailing[0]->x() - 4, 20), body);
}

} // namespace
} // namespace qb

namespace qb {
namespace {

TEST(EdgeFadedStrip, FadesEachEndByWhatLiesBeyondItFollowingTheLayoutDirection)
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        TestHost host(QSize(400, 80));
        auto* list = new ScrollView(AxisDirection::right);
        list->setContent(new Black(QSize(512, 80)));
        auto* strip = host.place(new EdgeFadedStrip(Qt::white, list));
        strip->setLayoutDirection(direction);
        // 12 px lie before the view and 512 - 400 - 12 = 100 after it. Over a 48 px ramp that is
        // 12 / 48 = 0.25 at the start and a capped 1 at the end.
        list->jumpTo(12);
        host.time().flush();
        EXPECT_EQ(strip->start(), 0.25);
        EXPECT_EQ(strip->end(), 1.0);
        const bool ltr = direction == Qt::LeftToRight;
        // The bands swap sides with the layout direction, while each amount stays with its own
        // end.
        EXPECT_EQ(strip->startBand()->x(), ltr ? 0 : 400 - 48);
        EXPECT_EQ(strip->endBand()->x(), ltr ? 400 - 48 : 0);
        EXPECT_EQ(strip->childAt(ltr ? 10 : 390, 40), list->content());
    }
}

} // namespace
} // namespace qb

namespace qb {
namespace {

TEST(ViewportEdgeDissolve, FadesTopAndBottomFullyIntoItsColour)
{
    TestHost host(QSize(200, 300));
    // White over black makes the red channel a direct reading of the alpha: 0.8 comes out as 204.
    auto* fade = host.place(new ViewportEdgeDissolve(Qt::white, new Black(QSize(200, 300))));
    host.time().flush();
    const QImage image = fade->grab().toImage();
    // A row samples the gradient at its centre.
    EXPECT_NEAR(image.pixelColor(100, 0).red(), 255, 3);
    EXPECT_NEAR(image.pixelColor(100, 299).red(), 255, 3);
    // The middle row is out of reach of both bands, so the black is untouched.
    EXPECT_EQ(image.pixelColor(100, 150).red(), 0);
    EXPECT_NEAR(image.pixelColor(100, 16).red(), 0.8 * 255, 3);
}

} // namespace
} // namespace qb
