#pragma once

#include <QApplication>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

namespace qb::testing {

// A touch screen finger on one widget, in that widget's coordinates.
class TouchDrag {
public:
    TouchDrag(QWidget* target, QPointF at) : _target(target) { send(QEvent::TouchBegin, QEventPoint::Pressed, at); }

    void moveTo(QPointF at) { send(QEvent::TouchUpdate, QEventPoint::Updated, at); }
    // Moves by `dy` from the last point, in `steps` equal moves.
    void moveBy(double dy, int steps = 1)
    {
        const QPointF from = _at;
        for (int i = 1; i <= steps; ++i)
            moveTo(from + QPointF(0, dy * i / steps));
    }
    void release() { send(QEvent::TouchEnd, QEventPoint::Released, _at); }

private:
    static const QPointingDevice* device()
    {
        // Never destroyed: a device outliving the application would unregister from a gone one at exit.
        static const auto* touch =
            new QPointingDevice(QStringLiteral("test touch screen"), 1001, QInputDevice::DeviceType::TouchScreen,
                                QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0);
        return touch;
    }

    void send(QEvent::Type type, QEventPoint::State state, QPointF at)
    {
        _at = at;
        QEventPoint point(1, state, at, _target->mapToGlobal(at));
        QTouchEvent event(type, device(), Qt::NoModifier, {point});
        QApplication::sendEvent(_target, &event);
    }

    QWidget* _target;
    QPointF _at;
};

// A wheel event over the middle of `target`: a notch without a phase (angle delta, 120 a notch) or a
// touchpad's phased scroll (pixel delta).
inline bool sendWheel(QWidget* target, QPoint angleDelta, QPoint pixelDelta = {},
                      Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent event(at, target->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// One touchpad gesture: begin, the updates by `steps` pixel deltas, and (unless told not to) the end.
inline void touchpadScroll(QWidget* target, QList<QPoint> steps, bool end = true)
{
    sendWheel(target, {}, {}, Qt::ScrollBegin);
    for (QPoint step : steps)
        sendWheel(target, step, step, Qt::ScrollUpdate);
    if (end)
        sendWheel(target, {}, {}, Qt::ScrollEnd);
}

} // namespace qb::testing
