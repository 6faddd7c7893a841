#include "core/widgets/scroll/anchored_feed_content.h"

#include "toolkit/scroll/scroll_view.h"

#include <QEvent>
#include <cmath>
#include <limits>

namespace qb {

namespace {

int extentOf(const QWidget* widget, int width)
{
    if (!widget || widget->isHidden())
        return 0;
    return std::max(widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height(), 0);
}

} // namespace

AnchoredFeedContent::AnchoredFeedContent(double topInset, QWidget* leading, const QList<QWidget*>& feed)
    : _topInset(topInset), _leading(leading),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { relayout(); })
{
    if (leading)
        leading->setParent(this);
    for (QWidget* sliver : feed) {
        sliver->setParent(this);
        _feed.append(sliver);
    }
}

void AnchoredFeedContent::setTopInset(double topInset)
{
    if (_topInset == topInset)
        return;
    _topInset = topInset;
    relayout();
}

ScrollContentLayout AnchoredFeedContent::layoutContent(double pixels, double viewportExtent, int crossExtent, bool)
{
    // Lazy leading content is laid out whole: it grows upward from the anchor and is kept short.
    auto* lazyLeading = dynamic_cast<ScrollContent*>(_leading.data());
    const int leading =
        lazyLeading && !_leading->isHidden()
            ? int(std::ceil(lazyLeading->layoutContent(0, std::numeric_limits<double>::infinity(), crossExtent, false)
                                .extentAfter))
            : extentOf(_leading, crossExtent);
    const double before = _topInset + leading;
    // The content's top is the top of the inset; the anchor sits `before` below it.
    const int anchor = int(std::lround(before));
    if (_leading)
        _leading->setGeometry(0, anchor - leading, crossExtent, leading);
    int top = anchor;
    double correction = 0;
    for (const QPointer<QWidget>& sliver : _feed) {
        int extent = 0;
        if (auto* lazy = dynamic_cast<ScrollContent*>(sliver.data()); lazy && !sliver->isHidden()) {
            // A lazy sliver sees the viewport from its own top, so it builds only the rows near it.
            const ScrollContentLayout layout =
                lazy->layoutContent(pixels - (top - anchor), viewportExtent, crossExtent, false);
            correction += layout.correction;
            extent = int(std::ceil(layout.extentAfter));
        } else {
            extent = extentOf(sliver, crossExtent);
        }
        if (sliver)
            sliver->setGeometry(0, top, crossExtent, extent);
        top += extent;
    }
    const double room = ViewPaddingScope::of(this).bottom();
    return {.extentBefore = before, .extentAfter = top - anchor + room, .correction = correction};
}

bool AnchoredFeedContent::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // A sliver's size hint changed.
        relayout();
        return true;
    }
    return QWidget::event(event);
}

void AnchoredFeedContent::relayout()
{
    if (auto* view = qobject_cast<ScrollView*>(parentWidget()))
        view->contentChanged();
}

} // namespace qb
