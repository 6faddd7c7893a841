#include "desktop_kit/focus_outline.h"

#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_theme_scope.h"

#include <QPainter>

namespace qb {

namespace {

constexpr qreal kRingOffset = 1;

} // namespace

void FocusOutline::paint(QPainter& painter, const QRectF& box, const RoundedBorder& shape, const KitTheme& theme)
{
    const KitFocusOutlineStyle& style = theme.focusOutlineStyle;
    RoundedBorder ring = shape;
    ring.side = BorderSide{style.color, style.width};
    ring.paint(painter, box, Qt::transparent);
    // A band of the background just inside the ring keeps it apart from a fill of its own colour (a
    // primary button, a switch that is on), where the ring alone would vanish into the fill.
    const QRectF inner = box.adjusted(style.width, style.width, -style.width, -style.width);
    const QRectF filled = inner.adjusted(kRingOffset, kRingOffset, -kRingOffset, -kRingOffset);
    if (filled.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.path(inner).subtracted(shape.path(filled)), theme.colors.background);
    painter.restore();
}

void FocusOutline::paintOverFill(QPainter& painter, const QWidget& child, const RoundedBorder& shape, qreal inset)
{
    const KitTheme* theme = KitThemeScope::maybeOf(&child);
    if (theme && KeyboardFocus::shownOn(child.parentWidget()))
        paint(painter, QRectF(child.rect()).adjusted(inset, inset, -inset, -inset), shape, *theme);
}

} // namespace qb
