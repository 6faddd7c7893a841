/*
 * Centres a vertical hairline in the widget and fades it through an opacity effect driven by an
 * animation. Each opacity change goes through setLineOpacity, which records the value as well as
 * applying it, so the next fade knows where to start.
 */
#include "core/widgets/reaction/panel/segment_separator.h"

#include "core/widgets/layout/hairline.h"
#include "toolkit/content_effect.h"

namespace qb {

SegmentSeparator::SegmentSeparator(QWidget* parent)
    : QWidget(parent), _line(new Hairline(Qt::Vertical, length, this)), _effect(new ContentEffect)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _line->setGraphicsEffect(_effect);
    _animation.setDuration(int(fade.count()));
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setLineOpacity(value.toDouble()); });
}

void SegmentSeparator::setVisibleLine(bool visible, bool animate)
{
    const double target = visible ? 1 : 0;
    // A repeat of the current state is dropped, unless it asks for a jump while a fade still runs.
    if (visible == _visible && (animate || _animation.state() != QAbstractAnimation::Running))
        return;
    _visible = visible;
    _animation.stop();
    if (!animate) {
        setLineOpacity(target);
        return;
    }
    // Starts at the present opacity: a fade turned back at 0.4 continues from 0.4.
    _animation.setStartValue(_opacity);
    _animation.setEndValue(target);
    _animation.start();
}

void SegmentSeparator::setLineOpacity(double opacity)
{
    _opacity = opacity;
    _effect->setOpacity(opacity);
}

void SegmentSeparator::resizeEvent(QResizeEvent*)
{
    _line->move((width() - _line->width()) / 2, (height() - _line->height()) / 2);
}

} // namespace qb
