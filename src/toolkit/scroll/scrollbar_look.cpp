/*
 * Converts between scroll fraction and thumb position in both directions and paints the thumb,
 * keeping no state between calls.
 */
#include "toolkit/scroll/scrollbar_look.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace qb {

namespace {

constexpr double kMinThumb = 24.0;

} // namespace

std::pair<double, double> ScrollbarLook::thumb(double track, double viewport, double range, double fraction)
{
    // The inner min keeps clamp's bounds ordered on a track under 24. Track 200, viewport 200,
    // range 600 give length 50; fraction 0.5 then starts at 75.
    const double length = std::clamp(track * viewport / (viewport + range), std::min(kMinThumb, track), track);
    return {std::clamp(fraction, 0.0, 1.0) * (track - length), length};
}

double ScrollbarLook::fractionAt(double at, double grab, double track, double length)
{
    // Undoes thumb(): at 95, grab 20, track 200, length 50 give 75 / 150 = 0.5.
    return std::clamp((at - grab) / (track - length), 0.0, 1.0);
}

void ScrollbarLook::paint(QPainter& painter, const QWidget& bar, Qt::Orientation axis, double start, double length,
                          bool held)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = bar.palette().color(QPalette::WindowText);
    color.setAlphaF(held ? 0.5f : 0.3f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QRectF r =
        axis == Qt::Vertical ? QRectF(1, start, thickness - 2, length) : QRectF(start, 1, length, thickness - 2);
    // Half the 4 left inside the margins, so the ends are semicircles.
    painter.drawRoundedRect(r, (thickness - 2) / 2.0, (thickness - 2) / 2.0);
}

} // namespace qb
