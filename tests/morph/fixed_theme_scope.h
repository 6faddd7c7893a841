#pragma once

#include "toolkit/theme_scope_base.h"

namespace qb {

// A theme that never changes, carrying the extensions a test gives it.
class FixedThemeScope : public ThemeScopeBase {
public:
    FixedThemeScope(QWidget* host, ThemeExtensions extensions)
        : ThemeScopeBase(host), _extensions(std::move(extensions))
    {
    }
    const ThemeExtensions& extensions() const override { return _extensions; }

private:
    ThemeExtensions _extensions;
};

} // namespace qb
