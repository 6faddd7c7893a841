#pragma once

#include <QString>
#include <optional>

namespace qb {

class ChoiceTile;
class SettingsGroup;

// New texts for a tile made with a title (and a subtitle, when it was made with one), in place, so the
// tile keeps its focus across a change of language.
void relabelChoice(ChoiceTile* tile, const QString& title, const std::optional<QString>& subtitle = std::nullopt);
void relabelGroup(SettingsGroup* group, const QString& title);

} // namespace qb
