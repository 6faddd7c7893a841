#pragma once

#include "desktop_kit/theme/kit_theme.h"
#include "toolkit/scope.h"
#include "toolkit/theme_transition.h"

#include <chrono>
#include <memory>

namespace qb {

// Publishes the kit theme to the kit widgets below its host. A new theme fades in over 200 ms (linear):
// the scope holds a blend and emits themeChanged once per animation frame, so painted controls repaint;
// themeSettled follows when the target is in place, which is when the stock editors take their palette
// and font and sizes are measured again. Under reduced motion the new theme is in place at once.
class KitThemeScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "KitTheme";
    static constexpr std::chrono::milliseconds transitionDuration{200};

    KitThemeScope(QWidget* host, std::shared_ptr<const KitTheme> theme);

    // The theme shown now: the target, or mid-transition the blend.
    const std::shared_ptr<const KitTheme>& theme() const { return _transition.shown(); }
    const std::shared_ptr<const KitTheme>& target() const { return _transition.target(); }
    void setTheme(std::shared_ptr<const KitTheme> theme);

    // The theme shown now above `from`, or none outside every kit theme scope. For paint-time use: a
    // transition replaces it on every frame.
    static const KitTheme* maybeOf(const QWidget* from);

Q_SIGNALS:
    void themeChanged();
    void themeSettled();

private:
    ThemeTransition<KitTheme> _transition;
};

} // namespace qb
