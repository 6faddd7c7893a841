#include "desktop_kit/kit_avatar.h"

#include "toolkit/laid_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace qb {

KitAvatar::KitAvatar(qreal diameter, QString initials, TextStyle initialsStyle, QWidget* parent)
    : QWidget(parent), _diameter(diameter), _initials(std::move(initials)), _style(std::move(initialsStyle))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitAvatar::setImage(QImage image)
{
    _image = std::move(image);
    update();
}

void KitAvatar::setInitials(QString initials, TextStyle style)
{
    _initials = std::move(initials);
    _style = std::move(style);
    update();
}

void KitAvatar::setDiameter(qreal diameter)
{
    _diameter = diameter;
    updateGeometry();
    update();
}

QSize KitAvatar::sizeHint() const
{
    const int side = qCeil(_diameter);
    return QSize(side, side);
}

void KitAvatar::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle((width() - _diameter) / 2, (height() - _diameter) / 2, _diameter, _diameter);
    painter.setPen(Qt::NoPen);
    if (!_image.isNull()) {
        // The image covers the circle, centred, as a brush so the circle's edge stays antialiased.
        const qreal scale = _diameter / std::min(_image.width(), _image.height());
        QTransform place;
        place.translate(circle.center().x() - _image.width() * scale / 2,
                        circle.center().y() - _image.height() * scale / 2);
        place.scale(scale, scale);
        QBrush brush(_image);
        brush.setTransform(place);
        painter.setBrush(brush);
        painter.drawEllipse(circle);
        return;
    }
    painter.setBrush(theme->colors.muted);
    painter.drawEllipse(circle);
    const QFont font = _style.font();
    const QFontMetricsF metrics(font);
    if (_laidInitials.text() != _initials || _laidFont != font) {
        _laidFont = font;
        _laidInitials = laidText(_initials, font);
        _initialsAdvance = metrics.horizontalAdvance(_initials);
    }
    painter.setFont(font);
    painter.setPen(_style.color.value_or(theme->colors.mutedForeground));
    // Centred on the circle by the glyphs' ascent and descent; a laid-out text is placed by its top.
    const qreal baseline = circle.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawStaticText(QPointF(circle.center().x() - _initialsAdvance / 2, baseline - metrics.ascent()),
                           _laidInitials);
}

} // namespace qb
