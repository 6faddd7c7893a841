#include "core/widgets/states/waveform_result.h"

#include "core/app/theme/color_scheme.h"
#include "core/widgets/states/easing.h"
#include "toolkit/angles.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <numbers>
#include <span>

namespace qb {

namespace {

constexpr double kGrid = 24;
constexpr double kStroke = 2.1;
constexpr double kDelay = 150.0 / WaveformResult::duration.count();

// The first `fraction` of a polyline's length.
void addTrimmed(QPainterPath& path, std::span<const QPointF> points, double fraction)
{
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += QLineF(points[i - 1], points[i]).length();
    double left = total * fraction;
    path.moveTo(points[0]);
    for (size_t i = 1; i < points.size() && left > 0; ++i) {
        const QLineF segment(points[i - 1], points[i]);
        const double take = std::min(left, segment.length());
        path.lineTo(segment.pointAt(take / segment.length()));
        left -= take;
    }
}

} // namespace

double WaveformResult::progress(double t)
{
    return easeOutCubic(std::clamp((t - kDelay) / (1 - kDelay), 0.0, 1.0));
}

QColor WaveformResult::colorOf(WaveformOutcome outcome, const ColorScheme& scheme)
{
    return outcome == WaveformOutcome::failure ? scheme.error : scheme.onSurface;
}

void WaveformResult::paint(QPainter& painter, QSizeF size, WaveformOutcome outcome, double t, const QColor& color)
{
    const double p = progress(t);
    if (p <= 0)
        return;
    QPainterPath path;
    if (outcome == WaveformOutcome::success) {
        const QPointF check[] = {{4, 12}, {9.5, 17.5}, {20, 6.5}};
        addTrimmed(path, check, p);
    } else {
        // The circle from the top, clockwise.
        const QRectF circle(3, 3, 18, 18);
        path.moveTo(12, 3);
        path.arcTo(circle, toQtDegrees(-std::numbers::pi / 2), toQtDegrees(p * 2 * std::numbers::pi));
        const QPointF bar[] = {{12, 7}, {12, 12.5}};
        addTrimmed(path, bar, p);
        // The round cap makes the short line a dot.
        const QPointF dot[] = {{12, 16.5}, {12, 16.51}};
        addTrimmed(path, dot, p);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / kGrid, size.height() / kGrid);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

} // namespace qb
