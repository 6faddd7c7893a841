#include "core/app/theme/theme_scope.h"

namespace qb {

ThemeScope::ThemeScope(QWidget* host, std::shared_ptr<const AppTheme> theme)
    : ThemeScopeBase(host), _transition(
                                std::move(theme), transitionDuration, this, [this] { Q_EMIT themeChanged(); },
                                [this] { Q_EMIT themeSettled(); })
{
}

void ThemeScope::setTheme(std::shared_ptr<const AppTheme> theme)
{
    _transition.setTarget(std::move(theme));
}

const AppTheme& ThemeScope::of(const QWidget* from)
{
    return *scopeOf<ThemeScope>(from).theme();
}

std::shared_ptr<const AppTheme> ThemeScope::themeOf(const QWidget* from)
{
    return scopeOf<ThemeScope>(from).theme();
}

} // namespace qb
