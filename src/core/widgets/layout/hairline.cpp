/*
 * Draws a one-pixel divider line. The constructor turns the axis and optional length into size
 * policies and fixed sizes, and a theme change only triggers a repaint, since the colour is read
 * anew at each paint.
 */
#include "core/widgets/layout/hairline.h"

#include "toolkit/filled_shape.h"
#include <QPainter>
#include <QtMath>

namespace qb {

Hairline::Hairline(Qt::Orientation axis, std::optional<qreal> length, QWidget* parent)
    : QWidget(parent), _axis(axis), _length(length),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    const bool horizontal = axis == Qt::Horizontal;
    const QSizePolicy::Policy along = length ? QSizePolicy::Fixed : QSizePolicy::Expanding;
    setSizePolicy(horizontal ? along : QSizePolicy::Fixed, horizontal ? QSizePolicy::Fixed : along);
    if (horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
    // A fractional length is rounded up, here and in sizeHint(), so 10.5 takes 11 px. Without a
    // length the hint along the axis is 0 and the Expanding policy does the stretching.
    if (length) {
        if (horizontal)
            setFixedWidth(qCeil(*length));
        else
            setFixedHeight(qCeil(*length));
    }
}

QSize Hairline::sizeHint() const
{
    const int along = _length ? qCeil(*_length) : 0;
    return _axis == Qt::Horizontal ? QSize(along, 1) : QSize(1, along);
}

void Hairline::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    QPainter painter(this);
    // Translucent in the dark theme, and a vertical one as tall as the list beside it.
    fillBand(painter, rect(), theme->theme()->colorScheme.outlineVariant);
}

} // namespace qb
