#include "desktop_kit/kit_theme_scope.h"

namespace qb {

KitThemeScope::KitThemeScope(QWidget* host, std::shared_ptr<const KitTheme> theme)
    : Scope(host, scopeName), _transition(
                                  std::move(theme), transitionDuration, this, [this] { Q_EMIT themeChanged(); },
                                  [this] { Q_EMIT themeSettled(); })
{
}

void KitThemeScope::setTheme(std::shared_ptr<const KitTheme> theme)
{
    _transition.setTarget(std::move(theme));
}

const KitTheme* KitThemeScope::maybeOf(const QWidget* from)
{
    const KitThemeScope* scope = maybeScopeOf<KitThemeScope>(from);
    return scope ? scope->theme().get() : nullptr;
}

} // namespace qb
