#pragma once

#include "toolkit/scroll/scroll_view.h"

#include <QList>

namespace qb {

class AnchoredFeedContent;

// The scroll view of a feed whose newest items appear above an anchor at offset 0: the inset and the leading
// content grow upward into negative offsets, so adding to them never moves the feed on screen. Always
// scrollable with a bounce, so a short feed can still be pulled. It has no controller of its own: the
// enclosing scaffold's primary controller, given the same inset, drives it.
class AnchoredFeed : public ScrollView {
    Q_OBJECT
public:
    struct Parts {
        // Empty space before the anchor, above the leading content.
        double topInset = 0;
        QWidget* leading = nullptr;
        QList<QWidget*> feed = {};
    };

    explicit AnchoredFeed(Parts parts, QWidget* parent = nullptr);

    void setTopInset(double topInset);
    double topInset() const;

private:
    AnchoredFeedContent* _feedContent;
};

} // namespace qb
