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
}

void AnchoredFeed::setTopInset(double topInset)
{
    _feedContent->setTopInset(topInset);
}

double AnchoredFeed::topInset() const
{
    return _feedContent->topInset();
}

} // namespace qb
