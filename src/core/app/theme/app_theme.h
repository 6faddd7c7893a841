#pragma once

#include "core/app/theme/color_scheme.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/visual_density.h"
#include "toolkit/theme_extensions.h"

#include <QColor>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace qb {

// The look every screen reads: the colour scheme of one brightness, the type scale, the visual density
// and the extensions (AppInk, AppTextTones, MorphTheme). Built by the application view whenever the
// theme or language settings change, then shared as an immutable object; its identity keys the kit
// theme cache.
struct AppTheme {
    ColorScheme colorScheme;
    TextTheme textTheme;
    QString fontFamily;
    VisualDensity visualDensity;
    bool paddedTapTargets = false; // the kit's touch mode follows this
    QColor scaffoldBackgroundColor;
    ThemeExtensions extensions;

    static std::shared_ptr<const AppTheme> of(Brightness brightness, VisualDensity visualDensity);
    // The theme part way through an animated change.
    static AppTheme lerp(const AppTheme& a, const AppTheme& b, double t);

    Brightness brightness() const { return colorScheme.brightness; }

    // An extension every theme from of() carries; reading one it lacks is a programming fault.
    template <class E> const E& extension() const
    {
        if (const E* found = extensions.get<E>())
            return *found;
        throw std::logic_error(std::string("The theme has no ") + typeid(E).name() + " extension");
    }

    bool operator==(const AppTheme&) const = default;
};

} // namespace qb
