/*
 * Creates a text view whose style is a function, not a stored value: `tone` finds the text theme
 * for the view and `slot` picks the style in it.
 */
#include "core/widgets/context_actions/themed_text.h"

#include "core/app/theme/text_theme.h"
#include "desktop_kit/kit_text.h"

namespace qb {

KitText* themedText(const QString& text, const TextTheme& (*tone)(const QWidget*), TextStyle TextTheme::*slot)
{
    auto* view = new KitText(text);
    view->setStyle([view, tone, slot](const KitTheme&) { return tone(view).*slot; });
    return view;
}

} // namespace qb
