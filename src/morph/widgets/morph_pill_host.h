#pragma once

#include "morph/widgets/morph_squash.h"
#include "toolkit/spring_state.h"

#include <QObject>
#include <QSizeF>
#include <QtNumeric>
#include <array>
#include <chrono>
#include <functional>
#include <optional>

namespace qb {

class Ticker;

// The physics of a sliding selection pill: one centre along a track that springs to a chosen slot,
// follows the pointer while dragged, lifts while touched or travelling, squashes with its acceleration
// and keeps a rubber-band stretch for the owner's chrome. It knows nothing of slots; the owner's
// callbacks map track positions to slot centres and hear the chosen target. Its ticker runs only while
// something moves, and `changed` is emitted only after frames in which a shown value changed.
class MorphPillHost : public QObject {
    Q_OBJECT
public:
    using Centre = std::function<double(double x)>;
    using OnTarget = std::function<void(double centre, bool byCarry)>;

    // Destroying the host stops its ticker with it; no callback runs after that.
    MorphPillHost(Centre hitCenter, Centre snapCenter, OnTarget onTarget, QObject* parent = nullptr);

    // Pointer input from the owner, in track coordinates.
    void down(double x);
    void move(double x);
    void up();
    void cancel();
    // Springs to a target chosen from outside, which becomes the committed one.
    void settleTo(double x);
    // Places the pill at rest at `x`, with no frame and no notification.
    void jumpTo(double x);

    // The sideways shift of the owner's surface, within ±4 and growing fastest for short stretches.
    double chromeShift(double extent) const;
    // The pill's size between its resting `base` and fully lifted `full`, squashed.
    QSizeF resolveSize(QSizeF full, QSizeF base) const;

    double position() const { return _dragging ? _dragPosition : _spring.value; }
    bool pressed() const { return _pressed; }
    bool dragging() const { return _dragging; }
    bool lifted() const { return _lifted; }
    double swell() const { return _swell.value; }

Q_SIGNALS:
    void changed();

private:
    void wake();
    void _tick(std::chrono::milliseconds elapsed);
    void _finish();
    void endDrag();
    void _stepLift(SpringState& spring, double target, double dt, double damping, double stiffness = 250);
    void emitIfChanged();

    Centre _hitCenter;
    Centre _snapCenter;
    OnTarget _onTarget;

    // Position spring and its settle.
    SpringState _spring;
    double _target = 0;
    double _start = 0;
    bool _settling = false;
    double _committed = 0;

    // Pointer.
    bool _pressed = false;
    bool _dragging = false;
    bool _carried = false;
    double _pressX = 0;
    std::optional<double> _lastPointerX;
    double _dragPosition = 0;
    double _dragTarget = 0;
    double _dragBase = 0;
    double _lowest = -qInf();
    double _highest = qInf();

    bool _lifted = false;
    SpringState _liftX;
    SpringState _liftY;
    SpringState _swell;

    double _directionTarget = 0;
    double _direction = 0; // smoothed
    double _squashValue = 0;
    MorphSquash _squash;

    SpringState _stretch;

    Ticker* _ticker;
    std::optional<qint64> _previousMs;
    double _t = 0;

    // What listeners last heard: position, lift x, lift y, squash, swell, stretch.
    std::array<double, 6> _notified;
};

} // namespace qb
