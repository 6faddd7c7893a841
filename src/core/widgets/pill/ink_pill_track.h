#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace qb {

// A custom track painted under a selector's pill; the track then draws the pill too, in the rectangle
// it is handed.
class InkPillTrack : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void paint(QPainter& painter, QSizeF size, QRectF pill) const = 0;
    // Whether this track paints differently from `old`.
    virtual bool shouldRepaint(const InkPillTrack& old) const = 0;
    // While true the pill shows even with nothing selected or pressed.
    virtual bool moving() const = 0;
    // Every frame of the pill: whether a pointer is down and the pill's centre.
    virtual void didMovePill(bool pressed, double x) = 0;
    // Where the pill is drawn, given the computed rectangle and the selector's size.
    virtual QRectF placePill(QRectF pill, QSizeF size) const = 0;

Q_SIGNALS:
    void repaint();
};

} // namespace qb
