#include "desktop_kit/kit_icon_button.h"

#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_texts.h"

namespace qb {

KitIconButton::KitIconButton(Variant variant, char32_t glyph, qreal iconSize, const QString& accessibleName,
                             QWidget* parent)
    : KitButton(variant, new KitIcon(glyph, iconSize), parent)
{
    setAccessibleName(accessibleName);
    setSquare(true);
}

KitIconButton::KitIconButton(Variant variant, char32_t glyph, qreal iconSize, QString (*accessibleName)(Language),
                             QWidget* parent)
    : KitIconButton(variant, glyph, iconSize, QString(), parent)
{
    _name = accessibleName;
    setAccessibleName(_name(KitTexts::languageAt(this)));
}

KitIcon* KitIconButton::icon() const
{
    return static_cast<KitIcon*>(label());
}

void KitIconButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange && _name)
        setAccessibleName(_name(KitTexts::languageAt(this)));
    KitButton::changeEvent(event);
}

} // namespace qb
