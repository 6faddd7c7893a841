#include "features/auth/screens/apple_mark.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qb {

void paintAppleMark(QPainter& painter, qreal side)
{
    // One renderer for every button: the asset is parsed once.
    static QSvgRenderer renderer{QStringLiteral(":/auth/marks/apple_mark.svg")};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.restore();
}

} // namespace qb
