#pragma once

#include "core/widgets/pill/ink_pill_track.h"
#include "core/widgets/vibe/vibe_body.h"

#include <QColor>
#include <QPointer>

namespace qb {

// The vibe scale's track under the selector's pill: a band of the six inks whose outline thins to a line
// while a vibe is shown, with the pill rising out of it, and the marbling of the body over the inks while
// it moves. It repaints on every tick of the body.
class VibeTrack : public InkPillTrack {
    Q_OBJECT
public:
    VibeTrack(VibeBody* body, double height, QColor outline, QObject* parent = nullptr);

    void paint(QPainter& painter, QSizeF size, QRectF pill) const override;
    bool shouldRepaint(const InkPillTrack& old) const override;
    bool moving() const override;
    void didMovePill(bool pressed, double x) override;
    QRectF placePill(QRectF pill, QSizeF size) const override;

    VibeBody* body() const { return _body; }
    double height() const { return _height; }
    QColor outline() const { return _outline; }

private:
    QPointer<VibeBody> _body;
    double _height;
    QColor _outline;
};

} // namespace qb
