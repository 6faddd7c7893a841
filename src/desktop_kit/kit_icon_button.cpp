#include "desktop_kit/kit_icon_button.h"

#include "desktop_kit/kit_icon.h"

namespace qb {

KitIconButton::KitIconButton(Variant variant, char32_t glyph, qreal iconSize, const QString& accessibleName,
                             QWidget* parent)
    : KitButton(variant, new KitIcon(glyph, iconSize), parent)
{
    setAccessibleName(accessibleName);
    setSquare(true);
}

KitIcon* KitIconButton::icon() const
{
    return static_cast<KitIcon*>(label());
}

} // namespace qb
