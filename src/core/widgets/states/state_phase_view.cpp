#include "core/widgets/states/state_phase_view.h"

#include "core/widgets/states/error_state.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/states/state_crossfade.h"

namespace qb {

StatePhaseView::StatePhaseView(Children children, StatePhase phase, QWidget* parent)
    : QWidget(parent), _children(std::move(children)), _phase(phase), _crossfade(new StateCrossfade(this))
{
    _crossfade->setContent(int(phase), make(phase));
    _crossfade->installEventFilter(this);
}

void StatePhaseView::setPhase(StatePhase phase)
{
    if (phase == _phase)
        return;
    _phase = phase;
    _crossfade->setContent(int(phase), make(phase));
}

QWidget* StatePhaseView::child() const
{
    return _crossfade->child();
}

QWidget* StatePhaseView::make(StatePhase phase) const
{
    switch (phase) {
    case StatePhase::loading:
        return new LoadingState;
    case StatePhase::failure:
        return new ErrorState(_children.failureTitle, _children.retry, _children.retryLabel);
    case StatePhase::empty:
        return _children.empty();
    case StatePhase::content:
        break;
    }
    return _children.content();
}

QSize StatePhaseView::sizeHint() const
{
    return _crossfade->sizeHint();
}

bool StatePhaseView::hasHeightForWidth() const
{
    return _crossfade->hasHeightForWidth();
}

int StatePhaseView::heightForWidth(int width) const
{
    return _crossfade->heightForWidth(width);
}

bool StatePhaseView::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

bool StatePhaseView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _crossfade && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void StatePhaseView::resizeEvent(QResizeEvent*)
{
    _crossfade->setGeometry(rect());
}

} // namespace qb
