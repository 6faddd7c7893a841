#include "morph/widgets/tug.h"

#include "morph/skin/morph_pane_channel.h"
#include "toolkit/spring_animation.h"
#include "toolkit/ticker.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double kMaxChaseStep = 1.0 / 30;
constexpr double kStretchCap = 0.35; // of the shortest side

// The return spring of the pull and the press.
SpringDescription returnSpring()
{
    return SpringDescription::fromDurationAndBounce(std::chrono::milliseconds(363), 0.5);
}
constexpr Tolerance kReturnTolerance{0.001, 0.001, 0.001};

// tanh that is exactly 1 far out, so a very long pull reaches its bound.
double saturate(double e)
{
    return e > 20 ? 1 : std::tanh(e);
}

double lengthOf(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

// `p` with its length mapped through bound·tanh(length·slope / bound).
QPointF softLimit(QPointF p, double bound, double slope)
{
    const double length = lengthOf(p);
    if (length == 0)
        return {};
    return p * (bound * saturate(slope * length / bound) / length);
}

} // namespace

Tug::Tug(QWidget* child, std::shared_ptr<MorphPieceChannel> channel, QWidget* parent)
    : Tug(child, std::move(channel), Tuning{}, parent)
{
}

Tug::Tug(QWidget* child, std::shared_ptr<MorphPieceChannel> channel, Tuning tuning, QWidget* parent)
    : QWidget(parent), _child(child), _channel(std::move(channel)), _tuning(tuning),
      _x(new SpringAnimation(returnSpring(), 0, kReturnTolerance, this)),
      _y(new SpringAnimation(returnSpring(), 0, kReturnTolerance, this)),
      _press(new SpringAnimation(returnSpring(), 0, kReturnTolerance, this)), _chase(new Ticker(this)),
      _spring(tuning.chaseStiffness), _drag(this, std::nullopt, {})
{
    _child->setParent(this);
    watch(_child);
    for (SpringAnimation* value : {_x, _y, _press}) {
        connect(value, &SpringAnimation::valueChanged, this, [this] {
            if (!_jumping)
                _report();
        });
    }
    connect(_chase, &Ticker::tick, this, &Tug::_chaseTick);
}

void Tug::watch(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType())
            watch(child);
    }
}

bool Tug::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* added = static_cast<QChildEvent*>(event)->child();
        if (added->isWidgetType())
            watch(added);
        break;
    }
    case QEvent::MouseButtonPress:
        _grab(static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::MouseMove:
        _pull(static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (!(mouse.buttons() & Qt::LeftButton) && _drag.up(PointerKey::of(mouse)))
            _drop();
        break;
    }
    default:
        break;
    }
    // Translucent: the child and its descendants still get every event.
    return QWidget::eventFilter(watched, event);
}

void Tug::_grab(const QMouseEvent& event)
{
    if (!isVisible() || event.buttons() != Qt::LeftButton || !_drag.down(PointerKey::of(event), event.globalPosition()))
        return;
    _press->animateTo(_tuning.fullPress);
    _size = size();
    _origin = QPointF(mapToGlobal(QPointF(width() / 2.0, height() / 2.0))) - _channel->offset();
    _spring.grab(pullValue(), pullVelocity());
    _previousMs = 0;
    if (_chase->state() != QAbstractAnimation::Running)
        _chase->start();
}

void Tug::_pull(const QMouseEvent& event)
{
    if (_drag.move(PointerKey::of(event), event.globalPosition()) != DragRecogniser::Step::ignored)
        _spring.setTarget(event.globalPosition() - _origin);
}

void Tug::_drop()
{
    _drag.cancel();
    _press->animateTo(0);
    const bool chasing = _chase->state() == QAbstractAnimation::Running;
    const QPointF handOver = chasing ? _spring.velocity() : QPointF();
    _chase->stop();
    _x->animateTo(0, handOver.x());
    _y->animateTo(0, handOver.y());
}

void Tug::hideEvent(QHideEvent* event)
{
    // A hidden tug hears no release: the pull springs back as if the pointer let go.
    if (_drag.isTracking())
        _drop();
    QWidget::hideEvent(event);
}

void Tug::_chaseTick(std::chrono::milliseconds elapsed)
{
    const double dt = std::min(double(elapsed.count() - _previousMs) / 1000, kMaxChaseStep);
    _previousMs = elapsed.count();
    if (_spring.tick(dt))
        setPullValue(_spring.position());
}

void Tug::setPullValue(QPointF value)
{
    // Both axes jump before the one report, so the channel never shows half a move.
    _jumping = true;
    _x->setValue(value.x());
    _y->setValue(value.y());
    _jumping = false;
    _report();
}

QPointF Tug::pullValue() const
{
    return {_x->value(), _y->value()};
}

QPointF Tug::pullVelocity() const
{
    return {_x->velocity(), _y->velocity()};
}

Tug::Pull Tug::pull() const
{
    const double w = _size.width();
    const double h = _size.height();
    if (!(w > 0) || !(h > 0))
        return {};
    const double s = std::min(w, h);
    const double l = std::max(w, h);
    const QPointF p = pullValue();
    const QPointF u = _chase->state() == QAbstractAnimation::Running ? _spring.velocity() : pullVelocity();

    const double a = std::max(s, 1.0) * _tuning.offsetLimit;
    const double gain = _tuning.translationGain * std::min(2 * s / l, 1.0);
    Pull out;
    out.offset = softLimit(p, a, gain);
    const QPointF q = p * _tuning.stretchPerPixel + u * _tuning.stretchPerSpeed;
    out.stretch = softLimit(q, kStretchCap * s, 1);

    // Stretched along the pull, the area grown by areaGain of the relative stretch.
    const double nx = std::abs(out.stretch.x()) / w;
    const double ny = std::abs(out.stretch.y()) / h;
    const double k = std::max(std::hypot(nx, ny) * _tuning.areaGain + 1, 0.01) / ((nx + 1) * (ny + 1));
    const double r = std::sqrt(k);
    const double growth = _press->value() * _tuning.pressGrowth;
    out.scaleX = (nx + 1) * r * (growth / w + 1);
    out.scaleY = (ny + 1) * r * (growth / h + 1);
    return out;
}

void Tug::_report()
{
    const Pull now = pull();
    _channel->update(now.scaleX, now.scaleY, QPointF(now.offset.x() * now.scaleX, now.offset.y() * now.scaleY));
}

void Tug::resizeEvent(QResizeEvent*)
{
    _child->setGeometry(rect());
}

QSize Tug::sizeHint() const
{
    return _child->sizeHint();
}

QSize Tug::minimumSizeHint() const
{
    return _child->minimumSizeHint();
}

} // namespace qb
