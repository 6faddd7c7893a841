/*
 * Paints six inks clipped to the band and pill outline, lays the marbling mesh over them while the
 * body moves, and strokes an outline that fades as the body's mean rises. Pill movement goes into
 * the body through didMovePill, and the body's changed signal comes back as a repaint. The body is
 * held weakly, so painting and following stop once it is destroyed.
 */
#include "core/widgets/vibe/vibe_track.h"

#include "core/widgets/vibe/vibe_body.h"
#include "core/widgets/vibe/vibe_inks.h"
#include "core/widgets/vibe/vibe_mesh_painter.h"
#include "core/widgets/vibe/vibe_track_shape.h"
#include "toolkit/paint_clipped.h"

#include <QPainter>
#include <algorithm>

namespace qb {

VibeTrack::VibeTrack(VibeBody* body, double height, QColor outline, QObject* parent)
    : InkPillTrack(parent), _body(body), _height(height), _outline(outline)
{
    connect(body, &VibeBody::changed, this, &InkPillTrack::repaint);
}

void VibeTrack::paint(QPainter& painter, QSizeF size, QRectF pill) const
{
    if (!_body || size.width() <= 0 || size.height() <= 0)
        return;
    const double width = size.width();
    const double cy = size.height() / 2;
    const VibeOutline outline = VibeTrackShape::outline(pill, width, cy, _height, *_body);
    Suminagashi& inks = _body->simulation();
    inks.place(pill, width);
    paintClipped(painter, outline.path(cy), [&](QPainter& clipped) {
        for (int i = 0; i < 6; ++i) {
            // One pixel of overlap, so no seam shows between neighbouring inks.
            clipped.fillRect(QRectF(QPointF(i * width / 6, -_height), QPointF((i + 1) * width / 6 + 1, 2 * _height)),
                             QColor::fromRgba(vibeInks[i]));
        }
        // The mesh takes the taller of track and pill, so the marbling also covers a pill that
        // stands above the band.
        if (_body->moving())
            VibeMeshPainter::paint(clipped, inks.mesh(width, cy, std::max(_height, pill.height())));
    });
    // The resting band's outline fades out while a vibe settles in.
    const double s = 1 - std::clamp(_body->mean(), 0.0, 1.0);
    if (s > 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(_outline, s));
        // A stroke is centred on its path, so the inset of half its width keeps it inside the
        // shape: at mean 0.25 the pen is 0.75 wide and the inset 0.375.
        painter.drawPath(outline.path(cy, s / 2));
        painter.restore();
    }
}

bool VibeTrack::shouldRepaint(const InkPillTrack& old) const
{
    const auto* previous = qobject_cast<const VibeTrack*>(&old);
    // Only the constructor's inputs are compared; movement inside the same body arrives through
    // its signal.
    return !previous || previous->_body != _body || previous->_height != _height || previous->_outline != _outline;
}

bool VibeTrack::moving() const
{
    return _body && _body->moving();
}

void VibeTrack::didMovePill(bool pressed, double x)
{
    if (_body)
        _body->follow(pressed, x);
}

QRectF VibeTrack::placePill(QRectF pill, QSizeF size) const
{
    return VibeTrackShape::flush(pill, size);
}

} // namespace qb
