#pragma once

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <functional>

class QWidget;

namespace qb {

class ScrollView;

// What floats over scrolling content (a pinned header, a bar, floating buttons, the caption band, the tab
// bar over the pages), told by the widget that places it: a scroll view below `host` shows a focused
// control in the part of its viewport that nothing covers.
class ScrollCover : public QObject {
    Q_OBJECT
public:
    // `covered` gives the covering rects in `host`'s coordinates as they stand when asked.
    ScrollCover(QWidget* host, std::function<QList<QRect>()> covered);

    // How far the covers of the widgets around `view` reach into it from either edge along its axis (its
    // top and bottom, or its left and right), where they lie across the band of `part` (in the view's
    // coordinates; a button in a corner covers nothing beside it). A cover over the view's centre is one the
    // view lies in (its header), not one over it. An overlay entry's view sees none of the page's.
    static QMarginsF insetsOver(const ScrollView& view, const QRectF& part);

private:
    std::function<QList<QRect>()> _covered;
};

} // namespace qb
