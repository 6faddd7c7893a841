#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/skin_glyph_button.h"
#include "toolkit/scope.h"

#include <functional>

namespace qb {

// The floating back arrow of a screen header: runs `onPressed`, or without it pops the nearest navigator.
class ScreenHeaderBackButton : public SkinGlyphButton {
    Q_OBJECT
public:
    explicit ScreenHeaderBackButton(std::function<void()> onPressed = {}, QWidget* parent = nullptr);

private:
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
