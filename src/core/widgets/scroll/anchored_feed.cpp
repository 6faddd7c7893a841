#include "core/widgets/scroll/anchored_feed.h"

#include "core/widgets/scroll/anchored_feed_content.h"
#include "toolkit/scroll/scroll_physics.h"

namespace qb {

AnchoredFeed::AnchoredFeed(Parts parts, QWidget* parent)
    : ScrollView(AxisDirection::down, parent),
      _feedContent(new AnchoredFeedContent(parts.topInset, parts.leading, parts.feed))
{
    setPhysics(std::make_shared<BouncingScrollPhysics>());
    setContent(_feedContent);
    setScrollbarInset(int(parts.topInset));
}

void AnchoredFeed::setTopInset(double topInset)
{
    _feedContent->setTopInset(topInset);
    // The inset is where the pinned header stands: the scroll bar runs below it, where it can be seen.
    setScrollbarInset(int(topInset));
}

double AnchoredFeed::topInset() const
{
    return _feedContent->topInset();
}

} // namespace qb
