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
    QColor color = _color.value_or(QColor());
    if (theme) {
        const std::optional<QColor> inherited = inheritedForeground(this, *theme);
        color = _color.value_or(inherited.value_or(theme->colors.foreground));
        // An enclosing control's foreground is already in its disabled form; any other colour fades here,
        // as a kit text's does, so a disabled tile's icons read as disabled with its texts.
        if (!isEnabled() && (_color || !inherited))
            color = theme->colors.disable(color);
    }
    paint(painter, QRectF(rect()).center(), _glyph, _size, color);
}

} // namespace qb
