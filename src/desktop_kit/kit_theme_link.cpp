#include "desktop_kit/kit_theme_link.h"

namespace qb {

KitThemeLink::KitThemeLink(QWidget* owner, std::function<void(const KitTheme&)> settled)
    : _frames(owner, &KitThemeScope::themeChanged, [owner](KitThemeScope&) { owner->update(); }),
      _settled(owner, &KitThemeScope::themeSettled, [owner, settled = std::move(settled)](KitThemeScope& scope) {
          if (settled)
              settled(*scope.theme());
          owner->updateGeometry();
          owner->update();
      })
{
}

const KitTheme* KitThemeLink::theme() const
{
    KitThemeScope* scope = _settled.get();
    return scope ? scope->theme().get() : nullptr;
}

} // namespace qb
