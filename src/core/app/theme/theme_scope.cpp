#include "core/app/theme/theme_scope.h"

namespace qb {

ThemeScope::ThemeScope(QWidget* host, std::shared_ptr<const AppTheme> theme)
    : ThemeScopeBase(host), _target(theme), _shown(std::move(theme))
{
    _transition.setDuration(int(transitionDuration.count()));
    _transition.setStartValue(0.0);
    _transition.setEndValue(1.0);
    connect(&_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { step(t.toDouble()); });
    connect(&_transition, &QAbstractAnimation::finished, this, &ThemeScope::themeSettled);
}

void ThemeScope::setTheme(std::shared_ptr<const AppTheme> theme)
{
    if (theme == _target || *theme == *_target)
        return;
    _transition.stop();
    _from = _shown;
    _target = std::move(theme);
    _transition.start();
}

void ThemeScope::step(double t)
{
    // The last frame shows the target object itself, not a blend equal to it.
    _shown = t >= 1.0 ? _target : std::make_shared<const AppTheme>(AppTheme::lerp(*_from, *_target, t));
    Q_EMIT themeChanged();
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
