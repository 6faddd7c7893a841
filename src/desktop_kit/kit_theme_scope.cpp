#include "desktop_kit/kit_theme_scope.h"

namespace qb {

KitThemeScope::KitThemeScope(QWidget* host, std::shared_ptr<const KitTheme> theme)
    : Scope(host, scopeName), _target(theme), _shown(std::move(theme))
{
    _transition.setDuration(int(transitionDuration.count()));
    _transition.setStartValue(0.0);
    _transition.setEndValue(1.0);
    connect(&_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { step(t.toDouble()); });
    connect(&_transition, &QAbstractAnimation::finished, this, &KitThemeScope::themeSettled);
}

void KitThemeScope::setTheme(std::shared_ptr<const KitTheme> theme)
{
    if (theme == _target || *theme == *_target)
        return;
    _transition.stop();
    _from = _shown;
    _target = std::move(theme);
    _transition.start();
}

void KitThemeScope::step(double t)
{
    _shown = t >= 1.0 ? _target : std::make_shared<const KitTheme>(KitTheme::lerp(*_from, *_target, t));
    Q_EMIT themeChanged();
}

const KitTheme* KitThemeScope::maybeOf(const QWidget* from)
{
    const KitThemeScope* scope = maybeScopeOf<KitThemeScope>(from);
    return scope ? scope->theme().get() : nullptr;
}

} // namespace qb
