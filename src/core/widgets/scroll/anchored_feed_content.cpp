#include "core/widgets/scroll/anchored_feed_content.h"

#include "toolkit/scroll/scroll_view.h"

#include <QEvent>
#include <cmath>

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
    : _topInset(topInset), _leading(leading)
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

ScrollContentLayout AnchoredFeedContent::layoutContent(double, double, int crossExtent, bool)
{
    const int leading = extentOf(_leading, crossExtent);
    const double before = _topInset + leading;
    // The content's top is the top of the inset; the anchor sits `before` below it.
    const int anchor = int(std::lround(before));
    if (_leading)
        _leading->setGeometry(0, anchor - leading, crossExtent, leading);
    int top = anchor;
    for (const QPointer<QWidget>& sliver : _feed) {
        const int extent = extentOf(sliver, crossExtent);
        if (sliver)
            sliver->setGeometry(0, top, crossExtent, extent);
        top += extent;
    }
    return {.extentBefore = before, .extentAfter = double(top - anchor)};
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
