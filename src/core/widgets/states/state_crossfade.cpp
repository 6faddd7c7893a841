#include "core/widgets/states/state_crossfade.h"

#include "core/widgets/states/easing.h"
#include "desktop_kit/focus_hand_over.h"
#include "platform/motion_settings.h"
#include "toolkit/content_effect.h"
#include "toolkit/overflow_layer.h"
#include "toolkit/ticker.h"

#include <QPainter>
#include <cmath>

namespace qb {

StateCrossfade::StateCrossfade(QWidget* parent)
    : QWidget(parent), _ticker(new Ticker(this)), _overflow(new OverflowLayer(this, [this](QPainter& painter) {
          // Only what reaches below the box: inside it the cross-fade paints under its child itself.
          painter.setClipRect(QRectF(0, height(), width(), _overflow->margins().bottom()));
          paintOutgoing(painter);
      }))
{
    connect(_ticker, &Ticker::tick, this, &StateCrossfade::onTick);
}

void StateCrossfade::setContent(const QVariant& state, QWidget* child)
{
    QWidget* previous = _child;
    const bool sameState = previous && state == _state;
    // Out of sight there is nothing to fade; and a snapshot of a hidden widget lays out its hidden
    // ancestors as if shown, which leaves what their resize handlers show marked visible under them.
    const bool fades = previous && !sameState && isVisible() && !MotionSettings::current().disableAnimations();
    if (fades) {
        // It leaves from the opacity it has, also when it was still coming in: on the way out the
        // ease-in curve takes it from there.
        const double shown = previous->graphicsEffect() ? easeOutCubic(_fade) : 1.0;
        previous->setGraphicsEffect(nullptr);
        _leaving.append({previous->grab(), std::cbrt(shown)});
    }
    // The keyboard on the old child (the retry that asked for this) stays in the view, on the new one.
    const FocusHandOver focus = previous ? FocusHandOver::ofFocusIn(previous) : FocusHandOver();
    if (previous) {
        // The old child may be what asked for the change (a retry button), so it goes once its event ends.
        previous->hide();
        previous->deleteLater();
    }
    _state = state;
    _child = child;
    child->setParent(this);
    child->setGeometry(rect());
    child->show();
    if (!focus.isEmpty()) {
        QWidget* first = FocusHandOver::firstStopIn(child);
        focus.to(first ? first : child);
    }
    if (!sameState)
        _fade = fades ? 0 : 1;
    setIncomingOpacity(easeOutCubic(_fade));
    if (fades && _ticker->state() != QAbstractAnimation::Running) {
        _lastTick = std::chrono::milliseconds(0);
        _ticker->start();
    }
    syncOverflow();
    updateGeometry();
    update();
}

QList<QRectF> StateCrossfade::outgoing() const
{
    QList<QRectF> rects;
    for (const Leaving& leaving : _leaving) {
        const QSizeF size = leaving.snapshot.deviceIndependentSize();
        rects.append(QRectF(0, 0, width(), size.height()));
    }
    return rects;
}

void StateCrossfade::setIncomingOpacity(double opacity)
{
    if (!_child)
        return;
    auto* effect = qobject_cast<ContentEffect*>(_child->graphicsEffect());
    if (opacity >= 1) {
        if (effect)
            _child->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new ContentEffect;
        _child->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void StateCrossfade::onTick(std::chrono::milliseconds elapsed)
{
    const double step = double((elapsed - _lastTick).count()) / double(duration.count());
    _lastTick = elapsed;
    _fade = std::min(1.0, _fade + step);
    for (Leaving& leaving : _leaving)
        leaving.fade -= step;
    _leaving.removeIf([](const Leaving& leaving) { return leaving.fade <= 0; });
    setIncomingOpacity(easeOutCubic(_fade));
    if (_fade >= 1 && _leaving.isEmpty())
        _ticker->stop();
    syncOverflow();
    update();
}

void StateCrossfade::syncOverflow()
{
    qreal reach = 0;
    for (const QRectF& rect : outgoing())
        reach = std::max(reach, rect.bottom() - height());
    _overflow->setMargins(QMargins(0, 0, 0, qCeil(reach)));
    _overflow->update();
}

void StateCrossfade::paintOutgoing(QPainter& painter) const
{
    const QList<QRectF> rects = outgoing();
    for (qsizetype i = 0; i < _leaving.size(); ++i) {
        painter.setOpacity(easeInCubic(std::max(0.0, _leaving[i].fade)));
        painter.drawPixmap(rects[i], _leaving[i].snapshot, _leaving[i].snapshot.rect());
    }
}

void StateCrossfade::paintEvent(QPaintEvent*)
{
    if (_leaving.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintOutgoing(painter);
}

void StateCrossfade::resizeEvent(QResizeEvent*)
{
    if (_child)
        _child->setGeometry(rect());
    syncOverflow();
}

QSize StateCrossfade::sizeHint() const
{
    return _child ? _child->sizeHint() : QSize();
}

QSize StateCrossfade::minimumSizeHint() const
{
    return _child ? _child->minimumSizeHint() : QSize();
}

bool StateCrossfade::hasHeightForWidth() const
{
    return _child && _child->hasHeightForWidth();
}

int StateCrossfade::heightForWidth(int width) const
{
    return _child ? _child->heightForWidth(width) : -1;
}

} // namespace qb
