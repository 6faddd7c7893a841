/*
 * Works out where a selector's pill lies and paints it from the host's live position. rectIn gives
 * the rectangle and drawnIn adds the surge; paint and paintsBeyond share drawnIn, so the drawn
 * shape and the overflow test agree. With a track set, the plain pill paints nothing and
 * InkPillTrackPainter hands the rectangle to the track.
 */
#include "core/widgets/pill/ink_pill_painter.h"

#include "core/widgets/pill/ink_pill_track.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "morph/widgets/morph_pill_host.h"
#include "toolkit/color_math.h"
#include "toolkit/rounded_superellipse.h"

#include <QPainter>
#include <algorithm>

namespace qb {

namespace {

constexpr double kSurgeWidth = 0.04;
constexpr double kSurgeHeight = 0.14;
constexpr double kSurgeTint = 0.1;
constexpr double kCapsule = 9999;

} // namespace

double InkPillPainter::marginOf(InkPillLift lift)
{
    switch (lift) {
    case InkPillLift::contained:
        return 2;
    case InkPillLift::detached:
        return 6;
    case InkPillLift::free:
        break;
    }
    return 10;
}

QColor InkPillPainter::color() const
{
    return ink(host->position());
}

bool InkPillPainter::shown() const
{
    // Without a track this is true, since the selector fades that pill through its opacity
    // instead.
    return !track || visible || host->lifted() || track->moving();
}

double InkPillPainter::_containedCenter(double x, double width, double box) const
{
    const double half = width / 2;
    const double low = half + inset;
    const double high = box - half - inset;
    // A pill too wide for the insets is centred, which also keeps std::clamp from getting crossed
    // bounds. Otherwise a 60 wide pill in a box of 200 with inset 4 keeps its centre between 34
    // and 166.
    if (high <= low)
        return box / 2;
    return std::clamp(x, low, high);
}

QRectF InkPillPainter::rectIn(QSizeF size) const
{
    const double x = host->position();
    const double m = marginOf(lift);
    const double h = std::max(size.height() - 2 * inset, 1.0);
    const double w = std::max(restWidthAt(x) - 2 * inset, 1.0);
    // Full lift adds the margin on both sides, though a detached pill grows only in height. With
    // height 40 and inset 4, a free pill goes from 32 at rest to 52.
    const QSizeF full(lift == InkPillLift::detached ? w : w + 2 * m, h + 2 * m);
    const QSizeF shownSize = host->resolveSize(full, QSizeF(w, h));
    // The clamp uses the size after lift and motion, because the rest width would let a grown pill
    // cross the inset.
    const double cx = lift == InkPillLift::contained ? _containedCenter(x, shownSize.width(), size.width()) : x;
    QRectF rect(QPointF(), shownSize);
    rect.moveCenter(QPointF(cx, size.height() / 2));
    return track ? track->placePill(rect, size) : rect;
}

QRectF InkPillPainter::drawnIn(QSizeF size) const
{
    const double s = feedback ? std::clamp(feedback->surge(), 0.0, 1.0) : 0.0;
    const QRectF r = rectIn(size);
    // At full surge a 100 by 32 pill is drawn 104 by 36.48 around the same centre.
    QRectF drawn(QPointF(), QSizeF(r.width() * (1 + kSurgeWidth * s), r.height() * (1 + kSurgeHeight * s)));
    drawn.moveCenter(r.center());
    return drawn;
}

bool InkPillPainter::paintsBeyond(QSizeF size) const
{
    if (size.width() <= 0 || size.height() <= 0 || track || !shown())
        return false;
    // A pixel more on every side for the anti-aliased edge.
    return !QRectF(QPointF(), size).contains(drawnIn(size).adjusted(-1, -1, 1, 1));
}

void InkPillPainter::paint(QPainter& painter, QSizeF size) const
{
    if (size.width() <= 0 || size.height() <= 0 || track || !shown())
        return;
    const double s = feedback ? std::clamp(feedback->surge(), 0.0, 1.0) : 0.0;
    const QRectF drawn = drawnIn(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedSuperellipse(drawn, kCapsule), lerpColor(color(), wash, kSurgeTint * s));
    painter.restore();
}

bool InkPillPainter::shouldRepaint(const InkPillPainter& old) const
{
    // std::function values cannot be compared, so the functions counter stands in for ink and
    // restWidthAt.
    return host != old.host || functions != old.functions || lift != old.lift || track != old.track ||
           visible != old.visible || feedback != old.feedback || wash != old.wash;
}

QList<QMetaObject::Connection> InkPillPainter::listen(QObject* context, const std::function<void()>& repaint) const
{
    // The host is connected unconditionally and must be set; track and feedback are optional.
    QList<QMetaObject::Connection> connections{QObject::connect(host, &MorphPillHost::changed, context, repaint)};
    if (track)
        connections.append(QObject::connect(track, &InkPillTrack::repaint, context, repaint));
    if (feedback)
        connections.append(QObject::connect(feedback, &ReactionFeedback::changed, context, repaint));
    return connections;
}

void InkPillTrackPainter::paint(QPainter& painter, QSizeF size) const
{
    track->paint(painter, size, pill.rectIn(size));
}

bool InkPillTrackPainter::shouldRepaint(const InkPillTrackPainter& old) const
{
    // The track is consulted only when it is another object; changes within the same one arrive
    // through its repaint signal.
    if (track != old.track && track->shouldRepaint(*old.track))
        return true;
    return pill.shouldRepaint(old.pill);
}

} // namespace qb
