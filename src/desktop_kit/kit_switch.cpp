#include "desktop_kit/kit_switch.h"

#include "desktop_kit/focus_outline.h"
#include "toolkit/color_math.h"

#include <QPainter>
#include <QtMath>

namespace qb {

KitSwitch::KitSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : KitPressable(parent, {.enterActivates = false}), _value(value), _position(value ? 1.0 : 0.0),
      _onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _slide.setDuration(slideMs);
    _slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _position = v.toDouble();
        update();
    });
}

void KitSwitch::setValue(bool value)
{
    if (value == _value)
        return;
    _value = value;
    _slide.stop();
    _slide.setStartValue(_position);
    _slide.setEndValue(value ? 1.0 : 0.0);
    _slide.start();
    QAccessible::State changed;
    changed.checked = true;
    announceState(this, changed);
}

void KitSwitch::setOnChanged(std::function<void(bool)> onChanged)
{
    _onChanged = std::move(onChanged);
}

void KitSwitch::activate()
{
    if (isEnabled() && _onChanged)
        _onChanged(!_value);
    Q_EMIT activated();
}

QSize KitSwitch::sizeHint() const
{
    const KitTheme* theme = _theme.theme();
    return theme ? theme->switchStyle.size.toSize() : QSize(36, 20);
}

void KitSwitch::accessibleState(QAccessible::State& state) const
{
    state.checkable = true;
    state.checked = _value;
}

void KitSwitch::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    const KitSwitchStyle& style = theme->switchStyle;
    const auto shown = [&](const QColor& c) { return isEnabled() ? c : theme->colors.disable(c); };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(QPointF(0, (height() - style.size.height()) / 2), style.size);
    const RoundedBorder capsule{RoundedBorder::Kind::roundedRectangle, track.height() / 2, std::nullopt};
    capsule.paint(painter, track, shown(lerpColor(style.offTrack, style.onTrack, _position)));
    const qreal thumb = track.height() - 2 * style.padding;
    const qreal x = track.left() + style.padding + (track.width() - 2 * style.padding - thumb) * _position;
    painter.setPen(Qt::NoPen);
    painter.setBrush(shown(style.thumb));
    painter.drawEllipse(QRectF(x, track.top() + style.padding, thumb, thumb));
    if (showsFocusRing())
        FocusOutline::paint(painter, track, capsule, *theme);
}

} // namespace qb
