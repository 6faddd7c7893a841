#include "desktop_kit/kit_foreground.h"

#include <QWidget>

namespace qb {

std::optional<QColor> inheritedForeground(const QWidget* widget, const KitTheme& theme)
{
    for (const QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (const auto* source = dynamic_cast<const KitForegroundSource*>(up))
            return source->kitForeground(theme);
        if (up->isWindow())
            break;
    }
    return std::nullopt;
}

} // namespace qb
