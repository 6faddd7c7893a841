/*
 * Paints a dot of fixed size as two filled circles, the second over the middle of the first, so
 * that the first shows only as a ring.
 */
#include "core/widgets/layout/status_dot.h"

#include <QPainter>

namespace qb {

StatusDot::StatusDot(QColor color, QColor ringColor, QWidget* parent)
    : QWidget(parent), _color(color), _ringColor(ringColor)
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusDot::setColors(QColor color, QColor ringColor)
{
    if (color == _color && ringColor == _ringColor)
        return;
    _color = color;
    _ringColor = ringColor;
    update();
}

void StatusDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The ring lies inside the 7 px box, as a border does.
    painter.setBrush(_ringColor);
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    painter.setBrush(_color);
    // Inset by 1 on each side, the inner circle is 7 - 2 = 5 px across.
    painter.drawEllipse(QRectF(1, 1, diameter - 2, diameter - 2));
}

} // namespace qb
