/*
 * Draws a platform's badge as a painted disc with a centred image child on top, and gives that
 * image a note icon as its fallback. The size is fixed at construction, so the logo is placed by a
 * direct resizeEvent call. Theme changes arrive in refresh, which recolours the note and schedules
 * a repaint; the disc's colours are worked out again in each paintEvent.
 */
#include "core/widgets/music_card/platform_logo.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/platform_brand_colors.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/held_image.h"
#include "desktop_kit/kit_icon.h"

#include <QPainter>
#include <QtMath>

namespace qb {

namespace {

constexpr qreal kLogoShare = 0.64;

} // namespace

// Member order matters here: _logo reads the URL from _platform, because the parameter has been
// moved from, and it takes _fallback, which must exist by then.
PlatformLogo::PlatformLogo(Platform platform, PlatformLogoSize size, QWidget* parent)
    : QWidget(parent), _platform(std::move(platform)), _size(size),
      _fallback(new KitIcon(AlbumArt::noteGlyph, platformLogoSide(size) * kLogoShare)),
      _logo(new HeldImage(QUrl(_platform.logoUrl), platformLogoSide(size) * kLogoShare, Qt::KeepAspectRatio, _fallback,
                          this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); })
{
    const int side = qCeil(platformLogoSide(size));
    setFixedSize(side, side);
    const qreal radius = platformLogoClipRadius(size);
    // The radius is captured by value because the shape callback outlives this constructor.
    _logo->setShape([radius](const QRectF& box) { return AppShapes::of(radius).path(box); });
    refresh();
    // Fixed size: the children take their places now, shown or not.
    resizeEvent(nullptr);
}

QSize PlatformLogo::sizeHint() const
{
    const int side = qCeil(platformLogoSide(_size));
    return QSize(side, side);
}

void PlatformLogo::refresh()
{
    if (const ThemeScope* theme = _theme.get())
        _fallback->setColor(theme->theme()->extension<AppInk>().tertiary);
    update();
}

void PlatformLogo::resizeEvent(QResizeEvent*)
{
    const QSize logo = _logo->sizeHint();
    _logo->setGeometry(QRect(QPoint((width() - logo.width()) / 2, (height() - logo.height()) / 2), logo));
}

void PlatformLogo::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    const QColor brand = PlatformBrandColors::of(_platform.id);
    const QColor fill = AppPalette::tint(brand, scheme.surfaceContainerLowest.value_or(scheme.surface));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is far larger than half the side, so the square box gets fully round corners.
    AppShapes::of(9999, BorderSide{AppPalette::wash(brand, fill), 1}).paint(painter, rect(), fill);
}

} // namespace qb
