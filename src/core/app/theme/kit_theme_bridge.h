#pragma once

#include "desktop_kit/theme/kit_theme.h"

#include <memory>
#include <unordered_map>

namespace qb {

struct AppTheme;

// Derives the desktop kit's theme from the application theme, so the kit follows the app's colours and
// font. Deriving builds many objects, so results are kept per theme object: the frame asks kitThemeOf on
// every rebuild (window zone changes included) and derives only for a theme object it has not seen.
class KitThemeBridge {
public:
    // The frame's lookup: a weak cache keyed by theme object, falling back to toKitTheme.
    std::shared_ptr<const KitTheme> kitThemeOf(const std::shared_ptr<const AppTheme>& theme);
    // Two slots, the last light and the last dark theme object with their kit themes. Another object
    // is derived and replaces the slot of its brightness.
    std::shared_ptr<const KitTheme> toKitTheme(const std::shared_ptr<const AppTheme>& theme);

    static KitTheme derive(const AppTheme& theme);

    // How many kit themes this bridge has derived.
    int derivations() const { return _derivations; }

private:
    struct Slot {
        std::shared_ptr<const AppTheme> theme;
        std::shared_ptr<const KitTheme> kit;
    };
    struct Seen {
        std::weak_ptr<const AppTheme> theme;
        std::shared_ptr<const KitTheme> kit;
    };

    Slot _light;
    Slot _dark;
    std::unordered_map<const AppTheme*, Seen> _seen;
    int _derivations = 0;
};

} // namespace qb
