/*
 * Checks how the room taken by the window buttons becomes figures a view can lay itself out by. A
 * WindowZone and a window width make a WindowChrome, a scope on a widget hands that chrome and a
 * controller to the widgets below it, and slicing narrows it to the horizontal range of one pane.
 * The context functions combine the chrome with the view padding to place the title line and the
 * content under it. ScopedView builds the small widget tree that the scope tests start from.
 */
#include "core/app/window/window_chrome.h"
#include "core/app/window/window_chrome_context.h"
#include "core/app/window/window_chrome_scope.h"
#include "toolkit/view_padding_scope.h"
#include "window_printers.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// The two widths differ and only the leading edge has a field, so swapped sides would show up in
// the results.
const WindowZone sides{.leading = WindowZoneEdge{.width = 84, .field = 12},
                       .trailing = WindowZoneEdge{.width = 138},
                       .liveTitlebar = true};

TEST(WindowChrome, IsBuiltFromTheZoneAndTheWindowWidth)
{
    // A zone without edges gives a chrome that is not present, yet it still carries the window
    // width.
    EXPECT_EQ(WindowChrome::of(WindowZone{}, 1000), (WindowChrome{.width = 1000}));
    EXPECT_EQ(WindowChrome::of(sides, 1000), (WindowChrome{.present = true,
                                                           .width = 1000,
                                                           .leading = 84,
                                                           .trailing = 138,
                                                           .leadingField = 12,
                                                           .trailingField = 0,
                                                           .liveTitlebar = true}));
    // One edge is enough to make the chrome present; the side that is missing counts as 0.
    const WindowZone trailingOnly{.trailing = WindowZoneEdge{.width = 138, .field = 4}};
    EXPECT_EQ(WindowChrome::of(trailingOnly, 800),
              (WindowChrome{.present = true, .width = 800, .trailing = 138, .trailingField = 4}));
    EXPECT_EQ(WindowChrome::of(sides, 1000).toString(),
              QStringLiteral("WindowChrome(present: true, width: 1000.0, leading: 84.0, trailing: 138.0, "
                             "leadingField: 12.0, trailingField: 0.0, liveTitlebar: true)"));
    EXPECT_EQ(qHash(WindowChrome::of(sides, 1000)), qHash(WindowChrome::of(sides, 1000)));
    // This asks more than hashing guarantees in general: a width of 999 instead of 1000 must also
    // change the hash.
    EXPECT_NE(qHash(WindowChrome::of(sides, 1000)), qHash(WindowChrome::of(sides, 999)));
}

TEST(WindowChrome, SlicesKeepTheButtonZonesOverTheirRange)
{
    const WindowChrome window = WindowChrome::of(sides, 1000);
    struct Case {
        double a, b;
        double width, leading, trailing;
    };
    // Each zone is cut to its overlap with the range a..b. In the 1000 wide window the leading
    // zone covers 0..84 and the trailing one 862..1000, so 50..900 keeps 84 - 50 = 34 and 900 -
    // 862 = 38. A range that lies inside a zone is covered completely: 900..950 has a trailing
    // width of 50, not 88.
    const Case cases[] = {
        {0, 300, 300, 84, 0}, {600, 1000, 400, 0, 138}, {0, 1000, 1000, 84, 138}, {50, 900, 850, 34, 38},
        {84, 862, 778, 0, 0}, {0, 40, 40, 40, 0},       {900, 950, 50, 0, 50},    {300, 600, 300, 0, 0},
    };
    for (const Case& c : cases) {
        const WindowChrome slice = window.slice(c.a, c.b);
        // A slice stays present even where neither zone reaches into it, as in 300..600, and the
        // fields are passed on uncut.
        EXPECT_EQ(slice, (WindowChrome{.present = true,
                                       .width = c.width,
                                       .leading = c.leading,
                                       .trailing = c.trailing,
                                       .leadingField = 12,
                                       .trailingField = 0,
                                       .liveTitlebar = true}))
            << c.a << ".." << c.b;
    }
}

// A window-wide scope with a padding, and a view somewhere below it.
struct ScopedView {
    explicit ScopedView(const WindowZone& zone, QMarginsF padding = {}, double width = 1000)
    {
        // Both scopes are put on root, so view has to find them through its ancestors, past pane.
        paddingScope = new ViewPaddingScope(&root, padding);
        scope = new WindowChromeScope(&root, WindowChrome::of(zone, width), &controller);
    }

    // The order of these members matters: they are destroyed in reverse, so root and the widgets
    // below it go before the controller, and the controller before the registry it was built with.
    ChannelRegistry registry;
    WindowChromeController controller{registry};
    QWidget root;
    // Root owns pane and pane owns view through Qt's parent links, so they need no delete as long
    // as they stay in the tree.
    QWidget* pane = new QWidget(&root);
    QWidget* view = new QWidget(pane);
    ViewPaddingScope* paddingScope;
    WindowChromeScope* scope;
};

TEST(WindowChromeContext, TheTitleLineSitsInTheBandBesideTheButtons)
{
    QWidget alone;
    // Without a scope above it a widget gets a default chrome and no controller; the line then
    // starts at 0, the content 56 lower, and 16 is kept free at both sides.
    EXPECT_EQ(WindowChromeContext::windowChrome(&alone), WindowChrome{});
    EXPECT_EQ(WindowChromeScope::actionsOf(&alone), nullptr);
    EXPECT_EQ(WindowChromeContext::chromeLineTop(&alone), 0.0);
    EXPECT_EQ(WindowChromeContext::chromeContentTop(&alone), 56.0);
    EXPECT_EQ(WindowChromeContext::chromeLineSpan(&alone), QMarginsF(16, 0, 16, 0));

    // The frame added the band to the top padding.
    const WindowZone caption{
        .trailing = WindowZoneEdge{.width = 138,
                                   .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}};
    ScopedView withBand(caption, QMarginsF(0, 56, 0, 0));
    EXPECT_EQ(WindowChromeScope::actionsOf(withBand.view), &withBand.controller);
    EXPECT_EQ(WindowChromeContext::chromeLineTop(withBand.view), 0.0);
    EXPECT_EQ(WindowChromeContext::chromeContentTop(withBand.view), 56.0);
    // On the right the zone decides, with 138 + 8 = 146 against the plain 16. The left has no
    // buttons and keeps 16.
    EXPECT_EQ(WindowChromeContext::chromeLineSpan(withBand.view), QMarginsF(16, 0, 146, 0));

    const WindowZone circles{
        .leading = WindowZoneEdge{.width = 84, .field = 12, .grammar = WindowButtonGrammar::circle, .buttonSize = 14}};
    ScopedView inset(circles, QMarginsF(100, 80, 40, 0));
    // The top padding of 80 already contains the band of 56, so the line starts at 80 - 56 = 24
    // and the content at 80.
    EXPECT_EQ(WindowChromeContext::chromeLineTop(inset.view), 24.0);
    EXPECT_EQ(WindowChromeContext::chromeContentTop(inset.view), 80.0);
    // On the left the padding wins: 100 + 16 = 116 lies beyond the buttons and their field, 84 +
    // 12 = 96. On the right it is 40 + 16 = 56.
    EXPECT_EQ(WindowChromeContext::chromeLineSpan(inset.view), QMarginsF(116, 0, 56, 0));
    // The next queries must use the new padding. For the line's top, 30 - 56 would give -26, which
    // is held at 0.
    inset.paddingScope->setPadding(QMarginsF(0, 30, 0, 0));
    EXPECT_EQ(WindowChromeContext::chromeLineTop(inset.view), 0.0); // never above the window
    // With the side padding gone the buttons decide on the left, as 96 is more than 16.
    EXPECT_EQ(WindowChromeContext::chromeLineSpan(inset.view), QMarginsF(96, 0, 16, 0));

    // Without a chrome the padding is the line's top as it is.
    ScopedView absent(WindowZone{}, QMarginsF(0, 30, 0, 0));
    EXPECT_EQ(WindowChromeContext::chromeLineTop(absent.view), 30.0);
    // Here the padding contains no band, so its 56 is added: 30 + 56 = 86.
    EXPECT_EQ(WindowChromeContext::chromeContentTop(absent.view), 86.0);
    EXPECT_EQ(WindowChromeContext::chromeLineSpan(absent.view), QMarginsF(16, 0, 16, 0));
}

TEST(WindowChromeScope, TellsDependantsOnlyOfAnotherChromeOrController)
{
    ScopedView scoped(sides);
    int changed = 0;
    QObject::connect(scoped.scope, &WindowChromeScope::changed, [&] { ++changed; });
    // An equal chrome with the same controller is no change. The counter is read right after each
    // call with no event loop in between, so the signal has to come from within set.
    scoped.scope->set(WindowChrome::of(sides, 1000), &scoped.controller);
    EXPECT_EQ(changed, 0);
    scoped.scope->set(WindowChrome::of(sides, 900), &scoped.controller);
    EXPECT_EQ(changed, 1);
    WindowChromeController other(scoped.registry);
    // The chrome stays equal here; the other controller alone is reason enough to signal.
    scoped.scope->set(WindowChrome::of(sides, 900), &other);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(WindowChromeScope::actionsOf(scoped.view), &other);
}

TEST(WindowChromeScope, APaneSeesItsSliceAndFollowsTheWindow)
{
    ScopedView scoped(sides);
    WindowChromeScope::slice(scoped.pane, 600, 1000);
    EXPECT_EQ(WindowChromeScope::of(scoped.view).width, 400.0);
    EXPECT_EQ(WindowChromeScope::of(scoped.view).leading, 0.0);
    EXPECT_EQ(WindowChromeScope::of(scoped.view).trailing, 138.0);
    EXPECT_EQ(WindowChromeScope::actionsOf(scoped.view), &scoped.controller);
    // The slice applies from the pane downwards; root still sees the full window.
    EXPECT_EQ(WindowChromeScope::of(&scoped.root).width, 1000.0);

    WindowChromeScope::slice(scoped.pane, 0, 300); // the same pane, a new range
    // Slicing a pane again must update the scope it already has instead of adding a second one.
    EXPECT_EQ(scoped.pane->findChildren<WindowChromeScope*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(WindowChromeScope::of(scoped.view).leading, 84.0);
    EXPECT_EQ(WindowChromeScope::of(scoped.view).trailing, 0.0);

    // The window narrows: the slice follows.
    scoped.scope->set(WindowChrome::of(sides, 400), &scoped.controller);
    // The range 0..300 is kept. The trailing zone now starts at 400 - 138 = 262, so 38 of it falls
    // inside the pane.
    EXPECT_EQ(WindowChromeScope::of(scoped.view).trailing, 38.0);

    // Without a present chrome the pane sees the chrome above as it is.
    scoped.scope->set(WindowChrome::of(WindowZone{}, 1000), &scoped.controller);
    // The width is that of the window, 1000, and not the 300 of the range.
    EXPECT_EQ(WindowChromeScope::of(scoped.view), (WindowChrome{.width = 1000}));
    EXPECT_EQ(WindowChromeScope::actionsOf(scoped.view), &scoped.controller);

    // Moved out from under every scope, it has none.
    scoped.pane->setParent(nullptr);
    EXPECT_EQ(WindowChromeScope::of(scoped.view), WindowChrome{});
    EXPECT_EQ(WindowChromeScope::actionsOf(scoped.view), nullptr);
    // Root no longer owns the pane after the move, so it has to be deleted here.
    delete scoped.pane;
}

TEST(WindowChromeScope, ASliceFollowsAMoveOfAWidgetAboveItsPane)
{
    ScopedView narrow(sides, {}, 500);
    ScopedView wide(sides, {}, 1000);
    auto* column = new QWidget(narrow.view);
    auto* pane = new QWidget(column);
    auto* view = new QWidget(pane);
    // In the window of 500 the range ends at the window's edge and takes in the full trailing
    // zone, 362..500.
    WindowChromeScope::slice(pane, 300, 500);
    EXPECT_EQ(WindowChromeScope::of(view).trailing, 138.0);

    // The pane keeps its own parent and only a widget further up moves, yet the slice must be
    // taken from the new window. There the trailing zone starts at 862, beyond the range 300..500.
    column->setParent(wide.view);
    EXPECT_EQ(WindowChromeScope::of(view).trailing, 0.0);
    EXPECT_EQ(WindowChromeScope::actionsOf(view), &wide.controller);
}

} // namespace
} // namespace qb
