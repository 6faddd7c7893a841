/*
 * Paints one glyph and nothing else: paintEvent() hands the widget's current size and glyphColor()
 * to VibePainter. The colour is worked out anew on every paint, so the setters and a theme change
 * only have to call update().
 */
#include "core/widgets/vibe/vibe_icon.h"

#include "core/app/theme/app_palette.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "core/widgets/vibe/vibe_painter.h"

#include <QPainter>
#include <QtMath>

namespace qb {

VibeIcon::VibeIcon(Vibe vibe, qreal size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), _vibe(vibe), _size(size), _color(std::move(color)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    hideFromAccessibility(this);
    // Clicks on the glyph go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VibeIcon::setVibe(Vibe vibe)
{
    if (vibe == _vibe)
        return;
    _vibe = vibe;
    update();
}

void VibeIcon::setColor(std::optional<QColor> color)
{
    if (color == _color)
        return;
    _color = std::move(color);
    update();
}

QColor VibeIcon::glyphColor() const
{
    return AppPalette::vibeInk(_vibe, _color ? *_color : ThemeScope::of(this).colorScheme.surface);
}

QSize VibeIcon::sizeHint() const
{
    // Rounded up, so a fractional size such as 16.5 gets 17 px.
    return QSize(qCeil(_size), qCeil(_size));
}

void VibeIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    VibePainter::paint(painter, size(), _vibe, glyphColor());
}

} // namespace qb
