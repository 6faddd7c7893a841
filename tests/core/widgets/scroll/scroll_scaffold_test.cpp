/*
 * Checks the scaffold that puts a scroll-to-top button and a top shadow around a scroll view, and
 * the scroll position that holds content steady around an anchor. The scaffold tests move the
 * offset through the controller or the wheel, then read the flags, the button, the callback count
 * and the rebuild count that follow from it. Time is the host's own and moves only when a test
 * advances or flushes it, so animations can be read halfway. The position test needs no widgets
 * and feeds extents in directly.
 */
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/scroll/scroll_edge_overlay.h"
#include "core/widgets/scroll/scroll_edge_shadow.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/skin_glyph_button.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/test_host.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scroll_view.h"

#include <gtest/gtest.h>
#include <numeric>

namespace qb {
namespace {

using namespace std::chrono_literals;

class Tall : public QWidget {
public:
    explicit Tall(int height) : _height(height) {}
    QSize sizeHint() const override { return QSize(400, _height); }
    // updateGeometry tells the parent that the size hint has changed; without it the new height
    // would go unnoticed by the layout.
    void setLength(int height)
    {
        _height = height;
        updateGeometry();
    }

private:
    int _height;
};

// Builds a scaffold around 3000 px of content but leaves it out of the host until show(), so a
// test can look at it before its first layout. The body and the callback passed in through parts
// are overwritten. The callback captures this, so the object must stay where it was made.
struct ScaffoldScreen {
    explicit ScaffoldScreen(ScrollScaffold::Parts parts = {}, bool desktop = true)
    {
        host.install<ContentAreaScope>(ContentAreaScope::Area{.width = 800, .desktop = desktop});
        view->setContent(content);
        parts.body = view;
        parts.onReachedTop = [this] { ++reachedTop; };
        scaffold = new ScrollScaffold(parts);
    }
    void show()
    {
        host.place(scaffold);
        host.time().flush();
    }
    TestHost host{QSize(800, 600)};
    Tall* content = new Tall(3000);
    ScrollView* view = new ScrollView;
    ScrollScaffold* scaffold;
    int reachedTop = 0;
};

TEST(ScrollScaffold, BeforeTheFirstLayoutItDoesNothing)
{
    ScaffoldScreen screen;
    EXPECT_FALSE(screen.scaffold->laidOut());
    // With no layout there are no extents to scroll within, so both calls must be harmless and
    // leave the callback alone.
    screen.scaffold->scrollToTop();
    screen.scaffold->jumpToTop();
    // False even though nothing has been scrolled: being at the top is something a layout has to
    // establish.
    EXPECT_FALSE(screen.scaffold->atTop());
    EXPECT_FALSE(screen.scaffold->scrollToTopShown());
    EXPECT_EQ(screen.reachedTop, 0);
}

TEST(ScrollScaffold, TheButtonShowsPast300AndTheTopEndsAt1)
{
    ScaffoldScreen screen;
    screen.show();
    ASSERT_TRUE(screen.scaffold->laidOut());
    // The scaffold and its view share one controller, so the jumps below move the view itself.
    EXPECT_EQ(&screen.view->controller(), &screen.scaffold->controller());
    const struct {
        double pixels;
        bool shown;
        bool atTop;
    } cases[] = {{0, false, true}, {1, false, true}, {1.5, false, false}, {300, false, false}, {300.5, true, false}};
    // Both limits are tested from either side: at exactly 300 the button is still hidden and at
    // 300.5 it shows, while 1 still counts as the top and 1.5 does not.
    for (const auto& c : cases) {
        screen.scaffold->controller().jumpTo(c.pixels);
        EXPECT_EQ(screen.scaffold->scrollToTopShown(), c.shown) << c.pixels;
        EXPECT_EQ(screen.scaffold->atTop(), c.atTop) << c.pixels;
    }
    ASSERT_NE(screen.scaffold->scrollToTopButton(), nullptr);
    // The button's right edge is mapped into the scaffold, because x() alone is relative to the
    // button's parent. It ends 32 px short of the edge, at 768.
    EXPECT_EQ(screen.scaffold->scrollToTopButton()->mapTo(screen.scaffold, QPoint()).x() +
                  screen.scaffold->scrollToTopButton()->width(),
              800 - 32);
}

TEST(ScrollScaffold, NoButtonOnTheNarrowLayoutOrWhenHidden)
{
    {
        // The area is still 800 wide here, so it is the desktop flag that takes the button away,
        // not the width.
        ScaffoldScreen narrow({}, false);
        narrow.show();
        narrow.scaffold->controller().jumpTo(1000);
        EXPECT_EQ(narrow.scaffold->scrollToTopButton(), nullptr);
    }
    ScaffoldScreen hidden({.hideScrollToTop = true});
    hidden.show();
    hidden.scaffold->controller().jumpTo(1000);
    EXPECT_EQ(hidden.scaffold->scrollToTopButton(), nullptr);
}

TEST(ScrollScaffold, AHiddenButtonLetsThePointerThroughAndIsAbsentForAssistiveTechnology)
{
    ScaffoldScreen screen;
    screen.show();
    SkinGlyphButton* button = screen.scaffold->scrollToTopButton();
    ASSERT_NE(button, nullptr);
    // Taken once in host coordinates, while the button is still hidden, and used for all the
    // offsets below.
    const QPoint corner = button->mapTo(&screen.host, button->rect().center());
    const auto scrollToTopNodes = [&] {
        QList<AccessibleNode> found;
        for (const AccessibleNode& node : shownAccessibleNodes(screen.scaffold)) {
            if (node.name == "Scroll to top")
                found.append(node);
        }
        return found;
    };
    const struct {
        double pixels;
        bool shown;
    } cases[] = {{0, false}, {1000, true}, {400, true}, {0, false}};
    // The list ends back at 0, so hiding again is covered as well as showing.
    for (const auto& c : cases) {
        screen.scaffold->controller().jumpTo(c.pixels);
        screen.host.time().advance(200ms);
        // The window hands the pointer and the wheel to the widget under them.
        QWidget* under = screen.host.childAt(corner);
        // The widget found may be a child of the button, so ancestry is tested rather than
        // equality; under can also be null.
        EXPECT_EQ(under && button->isAncestorOf(under), c.shown) << c.pixels;
        const QList<AccessibleNode> nodes = scrollToTopNodes();
        ASSERT_EQ(nodes.size(), c.shown ? 1 : 0) << c.pixels;
        if (c.shown) {
            EXPECT_EQ(nodes[0].role, QAccessible::Button);
            EXPECT_FALSE(nodes[0].state.disabled);
            EXPECT_TRUE(nodes[0].actions.contains(QAccessibleActionInterface::pressAction()));
        }
    }
}

TEST(ScrollScaffold, ReachedTopFiresOncePerArrival)
{
    ScaffoldScreen screen;
    screen.show();
    // The first layout at offset 0 already counts as an arrival.
    EXPECT_EQ(screen.reachedTop, 1);
    // Layouts and frames while it stays at the top call nothing more.
    screen.scaffold->updateGeometry();
    screen.view->contentChanged();
    screen.host.time().advance(100ms);
    EXPECT_EQ(screen.reachedTop, 1);

    screen.scaffold->controller().jumpTo(200);
    screen.scaffold->controller().jumpTo(0);
    EXPECT_EQ(screen.reachedTop, 2);

    // Content that shrinks until it fits brings the top without anyone scrolling.
    screen.scaffold->controller().jumpTo(200);
    // 300 px of content fits the 600 px view, so there is nothing left to scroll and the offset
    // falls from 200 to 0.
    screen.content->setLength(300);
    screen.host.time().advance(100ms);
    EXPECT_EQ(screen.view->pixels(), 0);
    EXPECT_EQ(screen.reachedTop, 3);
}

TEST(ScrollScaffold, ScrollToTopEasesOutOver300Ms)
{
    ScaffoldScreen screen;
    screen.show();
    screen.scaffold->controller().jumpTo(1000);
    screen.scaffold->scrollToTop();
    screen.host.time().advance(150ms);
    // Halfway through, a cubic ease-out has covered 1 - 0.5³ = 0.875 of the way, so 125 of the
    // 1000 px remain.
    EXPECT_NEAR(screen.view->pixels(), 125, 0.5);
    screen.host.time().advance(150ms);
    EXPECT_EQ(screen.view->pixels(), 0);
    EXPECT_TRUE(screen.scaffold->atTop());
}

TEST(ScrollScaffold, ScrollingAThousandPixelsRepaintsTheShadowAtMost17TimesAndRebuildsOnce)
{
    ScaffoldScreen screen;
    screen.show();
    // Taken after show(), so that rebuilds from the first layout are not counted.
    const int rebuilds = screen.scaffold->rebuildCount();
    for (int i = 0; i < 100; ++i) {
        // Each delta of 12 scrolls 10 px. The offset therefore steps over the button's limit once,
        // from 300 to 310.
        testing::sendWheel(screen.view, QPoint(0, -12));
        screen.host.time().flush();
    }
    EXPECT_EQ(screen.view->pixels(), 1000);
    const int repaints = screen.scaffold->overlay()->shadow()->repaintRequests();
    EXPECT_GE(repaints, 1);
    EXPECT_LE(repaints, 17);
    // Only the button's flip at 300.5 px.
    EXPECT_EQ(screen.scaffold->rebuildCount() - rebuilds, 1);
}

TEST(ScrollScaffold, GoesWithoutLayingItsListOutAgain)
{
    // Each row is 40 px high, so an offset converts to a row by division.
    struct Row : QWidget {
        explicit Row(int) {}
        void apply(int) {}
        QSize sizeHint() const override { return QSize(400, 40); }
    };
    TestHost host(QSize(800, 600));
    int built = 0;
    auto* rows = new KeyedRows<int, Row>([](int i) { return QString::number(i); },
                                         [&built](int i) {
                                             ++built;
                                             return new Row(i);
                                         });
    auto* view = new ScrollView;
    view->setContent(rows);
    QList<int> items(1000);
    std::iota(items.begin(), items.end(), 0);
    rows->apply(items);
    auto* scaffold = host.place(new ScrollScaffold({.body = view}));
    host.time().flush();
    // 20,000 / 40 is row 500, in the middle of the list, where a fall back to offset 0 would call
    // for other rows.
    scaffold->controller().jumpTo(20'000);
    const int before = built;
    // Deleting the scaffold must not reset or lay out the view on the way, which would show up as
    // more calls to the builder.
    delete scaffold;
    EXPECT_EQ(built, before);
}

TEST(TopAnchoredScrollPosition, KeepsWhatIsShownWhenContentCrossesTheAnchor)
{
    double inset = 120;
    // The inset is read through the reference, so changing the variable later changes what the
    // controller sees.
    TopAnchoredScrollController controller([&] { return inset; });
    std::unique_ptr<ScrollPosition> fresh = controller.createPosition(nullptr);
    // A fresh feed with content before its anchor opens at its very top, and lays out again.
    EXPECT_FALSE(fresh->applyContentDimensions(-320, 1000));
    EXPECT_EQ(fresh->pixels(), -320);
    EXPECT_TRUE(fresh->applyContentDimensions(-320, 1000));

    // Content before the anchor moved behind it: the offset follows.
    EXPECT_FALSE(fresh->applyContentDimensions(-200, 1120));
    EXPECT_EQ(fresh->pixels(), -200);
    // The inset alone grows: the minimum moves the other way, nothing moves.
    inset += 24;
    // Minimum plus inset is what counts: -200 + 120 and -224 + 144 are both -80, so the content
    // has not shifted.
    EXPECT_TRUE(fresh->applyContentDimensions(-224, 1120));
    EXPECT_EQ(fresh->pixels(), -200);
    // A shift past the maximum stops at it.
    EXPECT_FALSE(fresh->applyContentDimensions(400, 410));
    EXPECT_EQ(fresh->pixels(), 410);

    // A position taking over an older one is not fresh: it stays where the old one stood.
    std::unique_ptr<ScrollPosition> taking = controller.createPosition(fresh.get());
    taking->correctPixels(0);
    EXPECT_TRUE(taking->applyContentDimensions(-320, 1000));
    EXPECT_EQ(taking->pixels(), 0);
}

} // namespace
} // namespace qb
