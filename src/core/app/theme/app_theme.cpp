#include "core/app/theme/app_theme.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_typography.h"
#include "morph/theme/morph_theme.h"
#include "toolkit/color_math.h"

namespace qb {

std::shared_ptr<const AppTheme> AppTheme::of(Brightness brightness, VisualDensity visualDensity)
{
    const ColorScheme scheme = brightness == Brightness::dark ? ColorScheme::dark() : ColorScheme::light();
    const TextTheme textTheme = AppTypography::of(scheme);
    const AppInk ink = AppInk::of(scheme);
    const MorphTheme morph{scheme.scrim.value_or(Qt::black), scheme.shadow.value_or(Qt::black), MorphSkinStyle::ink()};
    return std::make_shared<const AppTheme>(AppTheme{
        .colorScheme = scheme,
        .textTheme = textTheme,
        .fontFamily = QString::fromLatin1(AppTypography::fontFamily),
        .visualDensity = visualDensity,
        .paddedTapTargets = false,
        .scaffoldBackgroundColor = scheme.surface,
        .extensions = ThemeExtensions().with(ink).with(AppTextTones::of(textTheme, scheme, ink)).with(morph),
    });
}

AppTheme AppTheme::lerp(const AppTheme& a, const AppTheme& b, double t)
{
    const AppTheme& near = t < 0.5 ? a : b;
    return {.colorScheme = ColorScheme::lerp(a.colorScheme, b.colorScheme, t),
            .textTheme = TextTheme::lerp(a.textTheme, b.textTheme, t),
            .fontFamily = near.fontFamily,
            .visualDensity = VisualDensity::lerp(a.visualDensity, b.visualDensity, t),
            .paddedTapTargets = near.paddedTapTargets,
            .scaffoldBackgroundColor = lerpColor(a.scaffoldBackgroundColor, b.scaffoldBackgroundColor, t),
            .extensions = a.extensions.lerp(b.extensions, t)};
}

} // namespace qb
