#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/scroll/anchored_feed.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "support/ui/test_host.h"
#include "toolkit/scroll/scroll_physics.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class Item : public QWidget {
public:
    QSize sizeHint() const override { return QSize(400, 60); }
};

TEST(AnchoredFeed, OpensWithTheInsetAboveTheFirstItemAndScrollsUpByIt)
{
    TestHost host(QSize(800, 600));
    host.install<ContentAreaScope>(ContentAreaScope::Area{.width = 800, .desktop = true});
    auto* first = new Item;
    auto* feed = new AnchoredFeed({.topInset = 120, .feed = {first, new Item}});
    auto* scaffold = new ScrollScaffold({.body = feed, .topInset = 120});
    host.place(scaffold);
    host.time().flush();

    EXPECT_EQ(&feed->controller(), &scaffold->controller());
    EXPECT_TRUE(feed->physics().alwaysScrollable());
    EXPECT_TRUE(feed->physics().bounces());
    EXPECT_EQ(feed->metrics().minScrollExtent, -120);
    // A fresh feed opens at the top of its inset, not at the anchor.
    EXPECT_EQ(feed->pixels(), -120);
    EXPECT_EQ(first->mapTo(feed, QPoint()).y(), 120);
    EXPECT_TRUE(scaffold->atTop());

    // A feed shorter than its viewport does not scroll: its cards never slide up under what the inset keeps
    // clear.
    EXPECT_EQ(feed->metrics().maxScrollExtent, -120);
}

} // namespace
} // namespace qb
