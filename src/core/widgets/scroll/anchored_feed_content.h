#pragma once

#include "toolkit/scope.h"
#include "toolkit/scroll/scroll_content.h"
#include "toolkit/view_padding_scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace qb {

// The stack of an anchored feed: the inset and the leading content before offset 0, the feed after it, and
// room for the view padding's bottom (the tab bar floating over the screen) after that, so the last row can
// stand clear of it. A sliver that lays itself out for its view (a ScrollContent) is handed the offset and the
// viewport from its own top, so its rows stay lazy.
class AnchoredFeedContent : public QWidget, public ScrollContent {
    Q_OBJECT
public:
    AnchoredFeedContent(double topInset, QWidget* leading, const QList<QWidget*>& feed);

    void setTopInset(double topInset);
    double topInset() const { return _topInset; }

    ScrollContentLayout layoutContent(double pixels, double viewportExtent, int crossExtent, bool reversed) override;

protected:
    bool event(QEvent* event) override;

private:
    void relayout();

    double _topInset;
    QPointer<QWidget> _leading;
    QList<QPointer<QWidget>> _feed;
    ScopeLink<ViewPaddingScope> _padding;
};

} // namespace qb
