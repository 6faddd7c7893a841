#include "desktop_kit/kit_icon.h"

#include "desktop_kit/kit_foreground.h"
#include "toolkit/text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace qb {

KitIcon::KitIcon(char32_t glyph, qreal size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), _glyph(glyph), _size(size), _color(std::move(color))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KitIcon::setGlyph(char32_t glyph)
{
    if (glyph == _glyph)
        return;
    _glyph = glyph;
    update();
}

void KitIcon::setColor(std::optional<QColor> color)
{
    if (color == _color)
        return;
    _color = std::move(color);
    update();
}

QSize KitIcon::sizeHint() const
{
    const int side = qCeil(_size);
    return QSize(side, side);
}

void KitIcon::paint(QPainter& painter, QPointF centre, char32_t glyph, qreal size, const QColor& color)
{
    TextStyle style;
    style.fontFamily = QString::fromLatin1(family);
    style.fontSize = size;
    style.height = 1.0;
    const QFont font = style.font();
    const QString text = QString::fromUcs4(&glyph, 1);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(centre.x() - advance / 2, centre.y() - size / 2 + style.lineMetrics().baseline), text);
    painter.restore();
}

void KitIcon::paintEvent(QPaintEvent*)
{
    // A colour of its own needs no theme.
    const KitTheme* theme = _theme.theme();
    if (!_glyph || (!_color && !theme))
        return;
    QPainter painter(this);
    const QColor color = _color ? *_color : inheritedForeground(this, *theme).value_or(theme->colors.foreground);
    paint(painter, QRectF(rect()).center(), _glyph, _size, color);
}

} // namespace qb
