#pragma once

#include <QPointF>
#include <QPointer>
#include <optional>

class QPointingDevice;
class QSinglePointEvent;
class QWidget;

namespace qb {

class ScrollView;

// One pointer: a device and the id of its point (a finger of a touch screen, the mouse).
struct PointerKey {
    const QPointingDevice* device = nullptr;
    int id = 0;
    bool operator==(const PointerKey&) const = default;
    bool isMouse() const;
    static PointerKey of(const QSinglePointEvent& event);
};

// Turns one pointer's moves into a drag of its owner. Inside a scroll view a drag along an axis first moves
// past the slop and then locks to the axis it moved along: on the owner's axis the owner drags; on the other
// one the owner gives the gesture up, and a touch or pen gesture goes on as a drag of the nearest scroll view
// on that axis (the mouse never drags a scroll view), the recogniser forwarding its moves. Outside a scroll
// view, or without an axis, nothing locks: the drag starts once the pointer passes the slop.
class DragRecogniser {
public:
    struct Slop {
        double mouse = 0;
        double touch = 0;
    };

    enum class Step {
        ignored,  // another pointer, or one this gesture already gave up
        pending,  // within the slop
        started,  // the owner's drag began with this move
        moved,    // the owner's drag goes on
        gaveUp,   // locked on the other axis with this move: the owner lets go
        forwarded // the scroll view that took the gesture moved
    };

    DragRecogniser(QWidget* owner, std::optional<Qt::Orientation> axis, Slop slop);

    // Starts following `pointer` unless a gesture is under way. Global positions throughout.
    bool down(PointerKey pointer, QPointF global);
    Step move(PointerKey pointer, QPointF global);
    // Whether `pointer` ended the gesture under way (the owner's or one forwarded).
    bool up(PointerKey pointer);
    void cancel();

    bool tracks(PointerKey pointer) const { return _pointer == pointer; }
    bool isTracking() const { return _pointer.has_value(); }
    bool isDragging() const { return _phase == Phase::dragging; }
    QPointF start() const { return _start; }
    // Whether moves are locked to an axis in this gesture.
    bool locks() const { return _locks; }

private:
    enum class Phase { idle, pending, dragging, forwarding };

    double slopFor(PointerKey pointer) const;
    Step giveUp(PointerKey pointer, QPointF global);

    QWidget* _owner;
    std::optional<Qt::Orientation> _axis;
    Slop _slop;
    Phase _phase = Phase::idle;
    std::optional<PointerKey> _pointer;
    QPointF _start;
    bool _locks = false;
    QPointer<ScrollView> _forwardTo;
};

} // namespace qb
