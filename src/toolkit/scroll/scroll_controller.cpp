/*
 * Passes offset reads and moves to the one attached ScrollView; with none attached, reads give the
 * initial offset and moves do nothing. A view adopting a controller calls createPosition first and
 * then attach, and calls detach when it leaves.
 */
#include "toolkit/scroll/scroll_controller.h"

#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scroll_view.h"

namespace qb {

ScrollController::ScrollController(double initialOffset, QObject* parent)
    : QObject(parent), _initialOffset(initialOffset)
{
}

ScrollController::~ScrollController()
{
    // The view goes back to its internal controller here, so it keeps no pointer to this one.
    if (_view)
        _view->controllerGone(this);
}

bool ScrollController::hasClients() const
{
    return _view != nullptr;
}

ScrollView* ScrollController::view() const
{
    return _view;
}

ScrollPosition* ScrollController::position() const
{
    return _view ? _view->position() : nullptr;
}

double ScrollController::offset() const
{
    const ScrollPosition* p = position();
    return p ? p->pixels() : _initialOffset;
}

void ScrollController::jumpTo(double pixels)
{
    if (_view)
        _view->jumpTo(pixels);
}

void ScrollController::animateTo(double pixels, std::chrono::milliseconds duration, QEasingCurve curve)
{
    if (_view)
        _view->animateTo(pixels, duration, curve);
}

std::unique_ptr<ScrollPosition> ScrollController::createPosition(const ScrollPosition* oldPosition)
{
    // An offset the old position already has wins; _initialOffset counts only where there is none.
    return std::make_unique<ScrollPosition>(oldPosition, _initialOffset);
}

void ScrollController::attach(ScrollView* view)
{
    _view = view;
    Q_EMIT attachedChanged();
}

void ScrollController::detach(ScrollView* view)
{
    // A view that is no longer the attached one must not cut off its successor.
    if (_view != view)
        return;
    _view = nullptr;
    Q_EMIT attachedChanged();
}

PrimaryScrollController::PrimaryScrollController(QWidget* host, ScrollController* controller)
    : Scope(host, scopeName), _controller(controller)
{
}

} // namespace qb
