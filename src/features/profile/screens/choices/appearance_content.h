#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"

namespace qb {

class ChoiceTile;
class ContainerFollow;
class SettingsGroup;

// The theme mode (light, system, dark) and the density (comfortable, compact), each a group of choices
// that follows the theme controller; a choice writes through it.
class AppearanceContent : public SettingsBody {
    Q_OBJECT
public:
    explicit AppearanceContent(QWidget* parent = nullptr);

    // The mode tiles in the order light, system, dark; the density tiles comfortable, compact.
    const QList<ChoiceTile*>& modeTiles() const { return _modes; }
    const QList<ChoiceTile*>& densityTiles() const { return _densities; }

private:
    void apply();

    QList<ChoiceTile*> _modes;
    QList<ChoiceTile*> _densities;
    SettingsGroup* _modeGroup;
    SettingsGroup* _densityGroup;
    ContainerFollow* _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
