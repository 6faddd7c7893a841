#pragma once

#include "core/app/theme/app_theme.h"
#include "toolkit/theme_scope_base.h"
#include "toolkit/theme_transition.h"

#include <memory>

namespace qb {

// Publishes the application theme to the view tree. A new theme fades in over 200 ms (linear): the
// scope then holds a blended theme and emits themeChanged once per animation frame, so painted widgets
// update(); stock widgets take their palette on themeSettled, when the target theme is in place. Under
// reduced motion the new theme is in place at once.
class ThemeScope : public ThemeScopeBase {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds transitionDuration{200};

    ThemeScope(QWidget* host, std::shared_ptr<const AppTheme> theme);

    // The theme shown now: the target, or mid-transition the blend.
    const std::shared_ptr<const AppTheme>& theme() const { return _transition.shown(); }
    // The theme a running transition is heading for (the shown one when none runs).
    const std::shared_ptr<const AppTheme>& target() const { return _transition.target(); }
    // Animates from the theme shown now to `theme`. A theme equal to the target keeps the target object,
    // so whatever is cached per theme object stays valid.
    void setTheme(std::shared_ptr<const AppTheme> theme);

    const ThemeExtensions& extensions() const override { return _transition.shown()->extensions; }

    // For paint-time use only: the theme shown now, which a transition replaces on every frame, so the
    // reference (and any style read through it) must not be kept past the current event.
    static const AppTheme& of(const QWidget* from);
    // For whatever keeps a theme or a style of it: a handle that stays valid across transition frames.
    static std::shared_ptr<const AppTheme> themeOf(const QWidget* from);

Q_SIGNALS:
    void themeSettled();

private:
    ThemeTransition<AppTheme> _transition;
};

} // namespace qb
