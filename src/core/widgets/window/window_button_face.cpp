#include "core/widgets/window/window_button_face.h"

#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_icon.h"

#include <QPainter>
#include <QtMath>

namespace qb {

WindowButtonFace::WindowButtonFace(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WindowButtonFace::setGlyph(char32_t glyph, qreal size)
{
    if (glyph == _glyph && size == _glyphSize)
        return;
    _glyph = glyph;
    _glyphSize = size;
    update();
}

void WindowButtonFace::setDisc(std::optional<qreal> diameter, std::optional<QColor> color)
{
    if (diameter != _diameter) {
        _diameter = diameter;
        const auto policy = diameter ? QSizePolicy::Fixed : QSizePolicy::Expanding;
        setSizePolicy(policy, policy);
        updateGeometry();
    }
    _disc = color;
    update();
}

QSize WindowButtonFace::sizeHint() const
{
    const int side = qCeil(_diameter.value_or(_glyphSize));
    return QSize(side, side);
}

void WindowButtonFace::paintEvent(QPaintEvent*)
{
    const auto* theme = maybeScopeOf<ThemeScope>(this);
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre = QRectF(rect()).center();
    if (_disc && _diameter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*_disc);
        painter.drawEllipse(centre, *_diameter / 2, *_diameter / 2);
    }
    KitIcon::paint(painter, centre, _glyph, _glyphSize, theme->theme()->colorScheme.onSurface);
}

} // namespace qb
