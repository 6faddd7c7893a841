/*
 * Animates its own height hint towards the height its child wants. Events from the child and
 * resizes of this widget both lead to follow(), which lays the child out at its full height and
 * then either animates or jumps. _target is the height aimed at and _shown the height reported to
 * the layout on the way there.
 */
#include "features/auth/screens/height_transition.h"

#include "toolkit/timed_animation.h"

#include <QEasingCurve>
#include <QEvent>
#include <QVariantAnimation>
#include <cmath>

namespace qb {

HeightTransition::HeightTransition(QWidget* child, std::chrono::milliseconds duration, QWidget* parent)
    : QWidget(parent), _child(child), _animation(new TimedAnimation(this))
{
    child->setParent(this);
    child->installEventFilter(this);
    _animation->setDuration(int(duration.count()));
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shown = value.toDouble();
        updateGeometry();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Starts settled at the child's height, so the first showing does not animate.
    _target = childHeight();
    _shown = _target;
}

int HeightTransition::childHeight() const
{
    // A hidden child counts as zero high, so hiding it folds the box away.
    if (!_child || _child->isHidden())
        return 0;
    const int width = this->width() > 0 ? this->width() : _child->sizeHint().width();
    return _child->hasHeightForWidth() ? _child->heightForWidth(width) : _child->sizeHint().height();
}

// A change of the child moves from where the box is now; a change of width (the window resized) jumps.
void HeightTransition::follow(bool animate)
{
    const int target = childHeight();
    // Done before the early return, since a new width must reach the child even when its height
    // stays the same.
    if (_child)
        _child->setGeometry(0, 0, width(), target);
    // Each animation step resizes this widget and comes back here through resizeEvent; with the
    // target unchanged, the running animation is left alone instead of being stopped.
    if (target == _target)
        return;
    _target = target;
    if (!animate || !isVisible()) {
        _animation->stop();
        _shown = target;
        updateGeometry();
        return;
    }
    _animation->stop();
    // If a move from 40 to 100 is interrupted at 70 by a new target of 50, it runs from 70 to 50.
    _animation->setStartValue(_shown);
    _animation->setEndValue(double(target));
    _animation->start();
}

QSize HeightTransition::sizeHint() const
{
    const int width = _child ? _child->sizeHint().width() : 0;
    return {width, int(std::ceil(_shown))};
}

QSize HeightTransition::minimumSizeHint() const
{
    const int width = _child ? _child->minimumSizeHint().width() : 0;
    return {width, int(std::ceil(_shown))};
}

bool HeightTransition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _child && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ShowToParent ||
                              event->type() == QEvent::HideToParent))
        follow(true);
    return QWidget::eventFilter(watched, event);
}

void HeightTransition::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    follow(false);
}

} // namespace qb
