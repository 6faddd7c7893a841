/*
 * A fixed-size square widget that paints through a plain function pointer and lets mouse events
 * through to the widget beneath.
 */
#include "features/auth/screens/provider_mark.h"

#include <QPainter>
#include <cmath>

namespace qb {

ProviderMark::ProviderMark(Paint paint, qreal side, QWidget* parent) : QWidget(parent), _paint(paint), _side(side)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ProviderMark::sizeHint() const
{
    // Rounded up, so a fractional side is not cut off.
    const int side = int(std::ceil(_side));
    return {side, side};
}

void ProviderMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    _paint(painter, _side);
}

} // namespace qb
