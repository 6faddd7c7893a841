/*
 * Measures how far floating rects reach into a scroll view from the two ends of its axis. The walk
 * climbs from the view's parent and stops before the window, and the deepest reach on each side
 * wins across the hosts.
 */
#include "toolkit/scroll/scroll_cover.h"

#include "toolkit/scroll/scroll_view.h"

#include <QWidget>
#include <algorithm>

namespace qb {

ScrollCover::ScrollCover(QWidget* host, std::function<QList<QRect>()> covered)
    : QObject(host), _covered(std::move(covered))
{
}

QMarginsF ScrollCover::insetsOver(const ScrollView& view, const QRectF& part)
{
    const bool vertical = view.axis() == Qt::Vertical;
    const int length = vertical ? view.height() : view.width();
    double before = 0;
    double after = 0;
    for (const QWidget* host = view.parentWidget(); host && !host->isWindow(); host = host->parentWidget()) {
        const auto* cover = host->findChild<ScrollCover*>(QString(), Qt::FindDirectChildrenOnly);
        if (!cover)
            continue;
        const QRect viewRect(view.mapTo(host, QPoint()), view.size());
        // Covers speak in host coordinates, so the part is moved into them before comparing.
        const QRectF band = part.translated(viewRect.topLeft());
        for (const QRect& rect : cover->_covered()) {
            const QRect over = rect.intersected(viewRect);
            // QRect's right() and bottom() name the last pixel inside, hence the + 1 for the true
            // edge.
            const bool across = vertical ? over.left() < band.right() && band.left() < over.right() + 1
                                         : over.top() < band.bottom() && band.top() < over.bottom() + 1;
            if (over.isEmpty() || !across || rect.contains(viewRect.center()))
                continue;
            const int start = vertical ? over.top() - viewRect.top() : over.left() - viewRect.left();
            const int end = vertical ? over.bottom() + 1 - viewRect.top() : over.right() + 1 - viewRect.left();
            // The half holding the cover's midpoint decides its side: in a 600 long view, 0 to 50
            // gives before 50, and 540 to 600 gives after 60.
            if (start + end < length)
                before = std::max<double>(before, end);
            else
                after = std::max<double>(after, length - start);
        }
    }
    return vertical ? QMarginsF(0, before, 0, after) : QMarginsF(before, 0, after, 0);
}

} // namespace qb
