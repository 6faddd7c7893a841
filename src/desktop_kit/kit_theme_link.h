#pragma once

#include "desktop_kit/kit_theme_scope.h"

#include <functional>

namespace qb {

// A kit widget's hold on the kit theme: the owner repaints on every frame of a transition; when the
// theme settles (and when a scope is first found) its size is measured again and `settled` runs, which
// is where stock child widgets take the theme's palette and font.
class KitThemeLink {
public:
    explicit KitThemeLink(QWidget* owner, std::function<void(const KitTheme&)> settled = {});

    // The theme shown now, or none outside every kit theme scope.
    const KitTheme* theme() const;

private:
    ScopeLink<KitThemeScope> _frames;
    ScopeLink<KitThemeScope> _settled;
};

} // namespace qb
