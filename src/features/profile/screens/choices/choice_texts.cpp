/*
 * Swaps the texts of existing tiles and group headings without remaking their widgets.
 */
#include "features/profile/screens/choices/choice_texts.h"

#include "core/widgets/scroll/section_label.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/settings_group.h"

namespace qb {

void relabelChoice(ChoiceTile* tile, const QString& title, const std::optional<QString>& subtitle)
{
    if (auto* text = qobject_cast<KitText*>(tile->item()->title()))
        text->setText(title);
    // The cast gives null when there is no text widget, so a tile made without a subtitle stays
    // without one, and a missing new subtitle leaves the old text.
    if (auto* text = qobject_cast<KitText*>(tile->item()->subtitle()); text && subtitle)
        text->setText(*subtitle);
}

void relabelGroup(SettingsGroup* group, const QString& title)
{
    if (group->label())
        group->label()->setText(title);
}

} // namespace qb
