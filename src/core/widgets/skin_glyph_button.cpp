#include "core/widgets/skin_glyph_button.h"

#include "core/app/theme/app_skin.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/skin_tap_target.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_tooltip.h"
#include "morph/skin/morph_skin.h"
#include "morph/widgets/tug.h"

#include <QtMath>

namespace qb {

namespace {

constexpr qreal kGlyphRadius = 16;
constexpr double kGlyphCell = 3;
constexpr int kGlyphSize = 20;
constexpr qreal kTooltipGap = 4;

} // namespace

SkinGlyphButton::SkinGlyphButton(char32_t icon, QString label, Action onTap, QWidget* parent)
    : QWidget(parent), _channel(std::make_shared<MorphPieceChannel>()), _skin(new MorphSkin(this)),
      _glyph(new KitIcon(icon, kGlyphSize)),
      _target(new SkinTapTarget(std::move(label), std::move(onTap), _glyph, kGlyphRadius, false,
                                [this](bool lit) {
                                    _lit = lit;
                                    applyPiece();
                                })),
      _tooltip(new KitTooltip(_target, _target->semanticLabel(), kTooltipGap)), _tug(new Tug(_target, _channel)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { applyTheme(); }),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { applyPiece(); })
{
    _skin->setCell(kGlyphCell);
    applyPiece();
}

SkinGlyphButton::~SkinGlyphButton()
{
    // The target outlives this body (it is hidden, and may hear the pointer leave, as the children go):
    // nothing may reach the piece once the members it uses are gone.
    _target->setOnLitChanged({});
}

void SkinGlyphButton::setOnTap(Action onTap)
{
    _target->setOnTap(std::move(onTap));
}

void SkinGlyphButton::setLabel(const QString& label)
{
    _target->setSemanticLabel(label);
    _tooltip->setText(label);
}

const QString& SkinGlyphButton::label() const
{
    return _target->semanticLabel();
}

qreal SkinGlyphButton::side() const
{
    if (_density.get() || _theme.get())
        return AppThemeContext::tapZone(this);
    return tapZone(AppDensity::comfortable);
}

QSize SkinGlyphButton::sizeHint() const
{
    const int t = qCeil(side());
    return {t, t};
}

void SkinGlyphButton::resizeEvent(QResizeEvent*)
{
    _skin->setGeometry(rect());
}

void SkinGlyphButton::applyTheme()
{
    const ColorScheme& scheme = _theme.get()->theme()->colorScheme;
    _skin->setColor(scheme.surfaceContainer.value_or(scheme.surface));
    _skin->setStroke(AppSkin::floatingContour(scheme));
    _glyph->setColor(scheme.onSurface);
    applyPiece();
}

void SkinGlyphButton::applyPiece()
{
    std::optional<QColor> tint;
    if (const ThemeScope* theme = _theme.get(); theme && _lit) {
        const ColorScheme& scheme = theme->theme()->colorScheme;
        tint = scheme.surfaceContainerHigh.value_or(scheme.surface);
    }
    const qreal t = side();
    _skin->setPieces({MorphPiece{.id = QStringLiteral("glyph"),
                                 .rect = QRectF(0, 0, t, t),
                                 .radius = kGlyphRadius,
                                 .channel = _channel,
                                 .tint = tint,
                                 .child = _tug}});
    updateGeometry();
}

} // namespace qb
