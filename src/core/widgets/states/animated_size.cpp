#include "core/widgets/states/animated_size.h"

#include "toolkit/timed_animation.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QResizeEvent>
#include <cmath>

namespace qb {

AnimatedSize::AnimatedSize(QWidget* content, std::chrono::milliseconds duration, QWidget* parent)
    : QWidget(parent), _content(content), _animation(new TimedAnimation(this))
{
    content->setParent(this);
    watch(content);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _animation->setDuration(int(duration.count()));
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (_animation->state() == QAbstractAnimation::Running)
            _shown = value.toReal();
        updateGeometry();
    });
    connect(_animation, &QAbstractAnimation::finished, this, [this] {
        _shown.reset();
        updateGeometry();
    });
}

QSize AnimatedSize::sizeHint() const
{
    return {_content->sizeHint().width(), heightForWidth(width())};
}

int AnimatedSize::heightForWidth(int width) const
{
    return _shown ? int(std::ceil(*_shown)) : contentHeight(width);
}

bool AnimatedSize::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        retarget();
    return QWidget::event(event);
}

bool AnimatedSize::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watch(child);
        break;
    case QEvent::LayoutRequest:
        relayout(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void AnimatedSize::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
    if (event->oldSize().width() == width())
        return;
    // The hint is taken at the width the box has, and a fixed policy makes it the box's maximum: at a
    // new width the layout asks again, or a text that wraps anew keeps the lines it had before.
    _target = contentHeight(width());
    if (animating())
        _animation->setEndValue(qreal(*_target));
    updateGeometry();
}

void AnimatedSize::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    // A box takes a fixed policy's hint as its maximum, which would cap a wrapped text at its one-line
    // hint (a question's body in a tile): what has a height for its width grows with it.
    if (QSizePolicy policy = widget->sizePolicy();
        policy.verticalPolicy() == QSizePolicy::Fixed && widget->hasHeightForWidth()) {
        policy.setVerticalPolicy(QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        widget->setSizePolicy(policy);
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        watch(child);
}

// A widget that places its children by hand does so again at the size it has, and tells its parent.
void AnimatedSize::relayout(QWidget* widget)
{
    if (widget->layout())
        return;
    QResizeEvent resize(widget->size(), widget->size());
    QCoreApplication::sendEvent(widget, &resize);
    if (widget == _content)
        retarget();
    else
        widget->updateGeometry();
}

void AnimatedSize::place()
{
    _content->setGeometry(0, 0, width(), std::max(height(), contentHeight(width())));
}

void AnimatedSize::retarget()
{
    const int target = contentHeight(width());
    place();
    if (target == _target)
        return;
    const bool first = !_target || !isVisible() || width() <= 0;
    _target = target;
    _animation->stop();
    if (first) {
        _shown.reset();
    } else {
        _shown = height();
        _animation->setStartValue(qreal(height()));
        _animation->setEndValue(qreal(target));
        _animation->start();
    }
    updateGeometry();
}

// Content laid out in boxes has a height for its width only when something in it wraps.
int AnimatedSize::contentHeight(int width) const
{
    const int height = _content->hasHeightForWidth() ? _content->heightForWidth(width) : -1;
    return height >= 0 ? height : _content->sizeHint().height();
}

} // namespace qb
