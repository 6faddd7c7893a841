/*
 * Paints a blurred, coloured glow below a button and animates its strength. Hover and press events
 * caught on the button, together with the active and enabled flags, give a target strength;
 * syncStrength() fades _opacity towards it, while syncSweep() separately turns the colours. Both
 * animations only store a number and ask the layer to repaint; paint() then combines these numbers
 * with the colours and a cached blur mask. Code that changes an input of strength() must call
 * syncStrength() afterwards.
 */
#include "features/auth/screens/auth_brand_light.h"

#include "core/widgets/music_card/art_light.h"
#include "platform/motion_settings.h"
#include "toolkit/overflow_layer.h"
#include "toolkit/timed_animation.h"

#include <QConicalGradient>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

// The share of a Gaussian blur of `sigma` of the span [from, to] that falls on the pixel at `x`.
double coverage(double x, double from, double to)
{
    // erf takes distances in units of sigma times the root of two. Deep inside a wide span the two
    // terms are 1 and -1, giving 0.5 * 2 = 1; on one edge they are 0 and -1, giving 0.5.
    const double scale = 1 / (ArtLight::sigma * std::numbers::sqrt2);
    return 0.5 * (std::erf((x - from) * scale) - std::erf((x - to) * scale));
}

} // namespace

AuthBrandLight::AuthBrandLight(QWidget* child, QList<QColor> colors)
    : _child(child), _colors(std::move(colors)), _strength(new TimedAnimation(this))
{
    _layer = new OverflowLayer(
        child, [this](QPainter& painter) { paint(painter); }, OverflowLayer::Stacking::below);
    // The blur reaches past the box and the whole light is shifted right and down, so the right
    // and bottom margins need the sum of both.
    const int reach = ArtLight::spread() + int(ArtLight::offset);
    _layer->setMargins(QMargins(reach, reach, reach, reach));
    setParent(_layer);
    child->installEventFilter(this);
    child->setAttribute(Qt::WA_Hover);
    _strength->setDuration(strengthMs);
    connect(_strength, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _opacity = value.toDouble();
        _layer->update();
    });
    connect(&MotionSettings::current(), &MotionSettings::disableAnimationsChanged, this, [this] { syncSweep(); });
}

void AuthBrandLight::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    syncStrength();
    syncSweep();
}

void AuthBrandLight::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    syncStrength();
}

void AuthBrandLight::setColors(QList<QColor> colors)
{
    if (colors == _colors)
        return;
    _colors = std::move(colors);
    syncSweep();
    _layer->update();
}

void AuthBrandLight::setFade(double fade)
{
    if (fade == _fade)
        return;
    _fade = fade;
    _layer->update();
}

double AuthBrandLight::strength() const
{
    // An active light is full even when the button is disabled; hover and press count only while
    // it is enabled.
    if (_active)
        return 1;
    return _enabled && (_hovered || _pressed) ? hoverStrength : 0;
}

bool AuthBrandLight::sweeping() const
{
    return _sweep && _sweep->state() == QAbstractAnimation::Running;
}

void AuthBrandLight::syncStrength()
{
    const double target = strength();
    // While a fade runs, its end value is compared, otherwise the opacity reached. Without this
    // check a repeated event, such as Enter after HoverEnter, would restart the fade.
    if (_strength->state() == QAbstractAnimation::Running ? _strength->endValue().toDouble() == target
                                                          : _opacity == target)
        return;
    _strength->stop();
    _strength->setEasingCurve(target > 0 ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    // Starting from the opacity shown now avoids a jump: leaving the button when the light has
    // reached 0.2 fades from 0.2 to 0, again over the full duration.
    _strength->setStartValue(_opacity);
    _strength->setEndValue(target);
    _strength->start();
}

// The sweep ticks only while it shows: active, several colours and motion allowed; at rest it stops where
// it is.
void AuthBrandLight::syncSweep()
{
    const bool run = _active && _colors.size() > 1 && !MotionSettings::current().disableAnimations();
    if (!run) {
        if (_sweep)
            _sweep->pause();
        return;
    }
    if (!_sweep) {
        _sweep = new TimedAnimation(this);
        _sweep->setDuration(sweepMs);
        _sweep->setStartValue(0.0);
        _sweep->setEndValue(1.0);
        _sweep->setLoopCount(-1);
        connect(_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            _sweepValue = value.toDouble();
            _layer->update();
        });
    }
    if (_sweep->state() == QAbstractAnimation::Paused)
        _sweep->resume();
    else if (_sweep->state() == QAbstractAnimation::Stopped)
        _sweep->start();
}

bool AuthBrandLight::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _child)
        return false;
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::Enter:
        _hovered = true;
        syncStrength();
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        _hovered = false;
        syncStrength();
        break;
    case QEvent::MouseButtonPress:
        if (!_pointer) {
            _pointer = 0;
            _downAt = static_cast<QMouseEvent*>(event)->globalPosition();
            _pressed = true;
            syncStrength();
        }
        break;
    case QEvent::MouseMove:
        // Once a slide has cleared _pressed, moving back does not set it again; that takes a
        // release and a new press. The light still stays on while _hovered holds, since strength()
        // accepts either flag.
        if (_pointer && _pressed &&
            QLineF(_downAt, static_cast<QMouseEvent*>(event)->globalPosition()).length() > slide) {
            _pressed = false;
            syncStrength();
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::UngrabMouse:
        if (_pointer) {
            _pointer.reset();
            _pressed = false;
            syncStrength();
        }
        break;
    default:
        break;
    }
    return false;
}

const QImage& AuthBrandLight::mask(QSize size) const
{
    const int spread = ArtLight::spread();
    const QSize full(size.width() + 2 * spread, size.height() + 2 * spread);
    // One mask is kept, keyed by its padded size, so the repaints of a fade or sweep reuse it
    // until the button is resized.
    if (_mask.size() == full)
        return _mask;
    // A Gaussian blur of a box is the product of the blurs of its two spans, so the mask is exact and
    // cheap at any size; the corners' rounding is far below the blur's reach.
    QList<double> across(full.width());
    for (int x = 0; x < full.width(); ++x)
        across[x] = coverage(x + 0.5, spread, spread + size.width());
    QList<double> down(full.height());
    for (int y = 0; y < full.height(); ++y)
        down[y] = coverage(y + 0.5, spread, spread + size.height());
    _mask = QImage(full, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < full.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(_mask.scanLine(y));
        for (int x = 0; x < full.width(); ++x) {
            // Equal channels make a premultiplied white of which paint() uses only the alpha. At a
            // corner of a large box both factors are about 0.5, so alpha is about 255 * 0.25, or
            // 64.
            const int alpha = int(std::lround(255 * across[x] * down[y]));
            line[x] = qRgba(alpha, alpha, alpha, alpha);
        }
    }
    return _mask;
}

void AuthBrandLight::paint(QPainter& painter) const
{
    const double opacity = _opacity * _fade;
    if (!_child || opacity <= 0 || _colors.isEmpty())
        return;
    const QSize size = _child->size();
    const QImage& shape = mask(size);
    QImage light(shape.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter fill(&light);
        if (_colors.size() == 1) {
            fill.fillRect(light.rect(), _colors.first());
        } else {
            // Clockwise from the right through the colours and back to the first, turned by the sweep;
            // Qt's conical gradient runs counter-clockwise, so its stops run backwards.
            QConicalGradient gradient(QPointF(light.width() / 2.0, light.height() / 2.0), -_sweepValue * 360);
            const int count = int(_colors.size());
            // Running up to and including count closes the circle without a seam: three colours
            // give stops at 1, 2/3, 1/3 and 0, with the first colour at both 1 and 0.
            for (int i = 0; i <= count; ++i)
                gradient.setColorAt(1 - double(i) / count, _colors[i % count]);
            fill.fillRect(light.rect(), gradient);
        }
        // DestinationIn multiplies the colours already drawn by the mask's alpha, which cuts the
        // filled rectangle down to the blurred box.
        fill.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        fill.drawImage(0, 0, shape);
    }
    const int spread = ArtLight::spread();
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    // The box begins spread pixels inside the image, so this position puts it exactly offset
    // pixels right of and below the origin.
    painter.drawImage(QPointF(ArtLight::offset - spread, ArtLight::offset - spread), light);
    painter.restore();
}

} // namespace qb
