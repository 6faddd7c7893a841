/*
 * Paints a widget's content and children, without its window background, into a transparent pixmap
 * at device resolution; an empty widget gives a null pixmap.
 */
#include "morph/shared/morph_snapshot.h"

#include <QWidget>

namespace qb {

QPixmap morphSnapshot(QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap pixmap(widget->size() * ratio);
    if (pixmap.isNull())
        return pixmap;
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    widget->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

} // namespace qb
