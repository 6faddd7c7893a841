#include "core/app/theme/app_theme_context.h"

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/theme_scope.h"

namespace qb {

const TextTheme& AppThemeContext::textTheme(const QWidget* from)
{
    return ThemeScope::of(from).textTheme;
}

const TextTheme& AppThemeContext::textMuted(const QWidget* from)
{
    return ThemeScope::of(from).extension<AppTextTones>().muted;
}

const TextTheme& AppThemeContext::textDestructive(const QWidget* from)
{
    return ThemeScope::of(from).extension<AppTextTones>().destructive;
}

const TextTheme& AppThemeContext::textTertiary(const QWidget* from)
{
    return ThemeScope::of(from).extension<AppTextTones>().tertiary;
}

const AppInk& AppThemeContext::ink(const QWidget* from)
{
    return ThemeScope::of(from).extension<AppInk>();
}

qreal AppThemeContext::tapZone(const QWidget* from)
{
    if (const auto density = AppDensityScope::maybeOf(from))
        return qb::tapZone(*density);
    return tapZoneOf(ThemeScope::of(from).visualDensity);
}

} // namespace qb
