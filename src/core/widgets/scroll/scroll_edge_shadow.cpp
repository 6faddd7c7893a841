/*
 * Paints a vertical gradient of the surface colour whose strength follows the dissolve amount.
 * Theme changes only repaint, while inset changes also alter the height, which the parent has to
 * apply.
 */
#include "core/widgets/scroll/scroll_edge_shadow.h"

#include "core/app/theme/theme_scope.h"
#include "core/widgets/scroll/dissolve_colors.h"
#include "toolkit/filled_shape.h"
#include "toolkit/view_padding_scope.h"

#include <QLinearGradient>
#include <QPainter>

namespace qb {

namespace {

constexpr double kBand = 48.0;

} // namespace

ScrollEdgeShadow::ScrollEdgeShadow(QWidget* parent)
    : QWidget(parent), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); }),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) {
          // The parent sets this band's geometry from bandHeight(), so it must lay out again when
          // the inset changes.
          if (parentWidget())
              QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
          update();
      })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ScrollEdgeShadow::setDissolve(double dissolve)
{
    if (dissolve == _dissolve)
        return;
    _dissolve = dissolve;
    ++_requests;
    update();
}

int ScrollEdgeShadow::bandHeight() const
{
    // Rounded up so that a fractional inset does not cut off the gradient's last row.
    return int(std::ceil(kBand + ViewPaddingScope::of(this).top()));
}

void ScrollEdgeShadow::paintEvent(QPaintEvent*)
{
    if (_dissolve <= 0)
        return;
    const double inset = ViewPaddingScope::of(this).top();
    // Moves the second stop down as the inset grows: an inset of 32 gives 32 / 80 * 0.6 = 0.24 and
    // stops at 0, 0.24, 0.62 and 1; without an inset they are 0, 0, 0.5 and 1.
    const double b = std::clamp(inset / (kBand + inset) * 0.6, 0.0, 1.0);
    const double band = kBand + inset;
    QLinearGradient gradient(0, 0, 0, band);
    gradient.setStops(dissolveStops(ThemeScope::of(this).colorScheme.surface, _dissolve, {0, b, b + (1 - b) * 0.5, 1}));
    QPainter painter(this);
    fillBand(painter, QRectF(0, 0, width(), band), gradient);
}

} // namespace qb
