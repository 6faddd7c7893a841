#include "toolkit/navigation/page_transition.h"

#include <QEasingCurve>
#include <QPainter>

namespace qb {
namespace {

constexpr double kEnterScale = 0.85;
constexpr double kLeaveScale = 1.05;

void drawScaled(QPainter& painter, const QPixmap& pixmap, double scale, double opacity)
{
    if (opacity <= 0 || pixmap.isNull())
        return;
    const QSizeF size = pixmap.deviceIndependentSize();
    const QPointF centre(size.width() / 2, size.height() / 2);
    painter.save();
    painter.setOpacity(opacity);
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    painter.drawPixmap(QPointF(0, 0), pixmap);
    painter.restore();
}

} // namespace

void ZoomPageTransition::paint(QPainter& painter, const QPixmap& from, const QPixmap& to, double t, bool forward) const
{
    static const QEasingCurve ease(QEasingCurve::OutCubic);
    const double p = ease.valueForProgress(t);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (forward) {
        drawScaled(painter, from, 1 + (kLeaveScale - 1) * p, 1 - p);
        drawScaled(painter, to, kEnterScale + (1 - kEnterScale) * p, p);
    } else {
        // The revealed page settles back from slightly larger under the page that shrinks away.
        drawScaled(painter, to, kLeaveScale + (1 - kLeaveScale) * p, p);
        drawScaled(painter, from, 1 - (1 - kEnterScale) * p, 1 - p);
    }
}

} // namespace qb
