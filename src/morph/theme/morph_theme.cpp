#include "morph/theme/morph_theme.h"

#include "toolkit/color_math.h"
#include "toolkit/theme_scope_base.h"

#include <QHashFunctions>

namespace qb {

const MorphTheme* MorphTheme::maybeOf(const QWidget* from)
{
    const ThemeScopeBase* scope = maybeScopeOf<ThemeScopeBase>(from);
    return scope ? scope->extensions().get<MorphTheme>() : nullptr;
}

MorphTheme MorphTheme::lerp(const MorphTheme* other, double t) const
{
    if (!other)
        return *this;
    return {lerpColor(scrimColor, other->scrimColor, t), lerpColor(shadowColor, other->shadowColor, t),
            MorphSkinStyle::ink()};
}

size_t qHash(const MorphTheme& theme, size_t seed) noexcept
{
    return qHashMulti(seed, colorKey(theme.scrimColor), colorKey(theme.shadowColor), theme.skinStyle);
}

} // namespace qb
