#include "core/app/theme/app_density_scope.h"

namespace qb {

AppDensityScope::AppDensityScope(QWidget* host, AppDensity density) : Scope(host, scopeName), _density(density)
{
}

void AppDensityScope::setDensity(AppDensity density)
{
    if (density == _density)
        return;
    _density = density;
    Q_EMIT densityChanged();
}

std::optional<AppDensity> AppDensityScope::maybeOf(const QWidget* from)
{
    const AppDensityScope* scope = maybeScopeOf<AppDensityScope>(from);
    return scope ? std::optional(scope->density()) : std::nullopt;
}

} // namespace qb
