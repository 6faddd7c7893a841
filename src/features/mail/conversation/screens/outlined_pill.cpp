/*
 * Wraps a body in a single tap area kept at the widget's full size and paints a bordered pill
 * beneath it, through a static routine that other widgets can call to get the same surface.
 */
#include "features/mail/conversation/screens/outlined_pill.h"

#include "core/app/theme/app_shapes.h"
#include "core/widgets/tappable_area.h"

#include <QPainter>

namespace qb {

namespace {

constexpr qreal kFullyRounded = 9999;

} // namespace

OutlinedPill::OutlinedPill(QWidget* body, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _body(body), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    _area = new TappableArea(std::move(onTap), body, kFullyRounded, std::nullopt, false, this);
}

QSize OutlinedPill::sizeHint() const
{
    // The body alone sets the size; the tap area is not asked for its own.
    return _body->sizeHint();
}

void OutlinedPill::resizeEvent(QResizeEvent*)
{
    _area->setGeometry(rect());
}

void OutlinedPill::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    QPainter painter(this);
    paintSurface(painter, rect(), theme->theme()->colorScheme);
}

void OutlinedPill::paintSurface(QPainter& painter, const QRectF& box, const ColorScheme& scheme)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // A scheme may lack a container colour, and the plain surface colour then fills the pill.
    AppShapes::of(kFullyRounded, BorderSide{scheme.outlineVariant})
        .paint(painter, box, scheme.surfaceContainer.value_or(scheme.surface));
}

} // namespace qb
