#include "features/auth/screens/apple_mark.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace qb {

AppleMark::AppleMark(qreal side, QWidget* parent) : QWidget(parent), _side(side)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize AppleMark::sizeHint() const
{
    const int side = int(std::ceil(_side));
    return {side, side};
}

void AppleMark::paintEvent(QPaintEvent*)
{
    // One renderer for every button: the asset is parsed once.
    static QSvgRenderer renderer{QString::fromLatin1(asset)};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, _side, _side));
}

} // namespace qb
