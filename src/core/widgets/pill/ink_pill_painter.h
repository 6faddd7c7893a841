#pragma once

#include "core/widgets/pill/ink_pill_slot.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QPainter;

namespace qb {

class InkPillTrack;
class MorphPillHost;
class ReactionFeedback;

// Draws a selector's pill: a capsule as wide as the slots under it, grown by the host's lift, squashed by
// its motion, swollen by a reaction's surge. A value made anew on every rebuild of the selector; it holds
// no state of its own and repaints on the merged signals of what it reads.
struct InkPillPainter {
    ReactionFeedback* feedback = nullptr;
    QColor wash = {};
    MorphPillHost* host = nullptr;
    std::function<QColor(double x)> ink = {};
    InkPillLift lift = InkPillLift::free;
    bool visible = false;
    std::function<double(double x)> restWidthAt = {};
    InkPillTrack* track = nullptr;
    double inset = 4;
    // Bumped by the owner whenever it hands over another `ink` or `restWidthAt`.
    quint64 functions = 0;

    static double marginOf(InkPillLift lift);

    QColor color() const;
    bool shown() const;
    QRectF rectIn(QSizeF size) const;
    // The pill as painted in a `size` box: its rect grown by the surge.
    QRectF drawnIn(QSizeF size) const;
    // Whether the painted pill reaches past the `size` box (lifted, surging).
    bool paintsBeyond(QSizeF size) const;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const InkPillPainter& old) const;
    // Calls `repaint` when the host, the track or the feedback changes, for as long as `context` lives.
    QList<QMetaObject::Connection> listen(QObject* context, const std::function<void()>& repaint) const;

    // Centres a `width` wide pill at x in a `box` wide selector without letting it leave the insets.
    double _containedCenter(double x, double width, double box) const;
};

// Paints a custom track under the pill and hands it the pill's rectangle.
struct InkPillTrackPainter {
    InkPillTrack* track = nullptr;
    InkPillPainter pill = {};

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const InkPillTrackPainter& old) const;
};

} // namespace qb
