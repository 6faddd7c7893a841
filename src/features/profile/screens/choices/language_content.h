#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"

namespace qb {

class ChoiceTile;
class ContainerFollow;

// The interface language: system, English and Russian, each with its flag, following the locale
// controller; a choice writes through it and the whole interface relabels.
class LanguageContent : public SettingsBody {
    Q_OBJECT
public:
    explicit LanguageContent(QWidget* parent = nullptr);

    // In the order system, en, ru.
    const QList<ChoiceTile*>& tiles() const { return _tiles; }

private:
    void apply();

    QList<ChoiceTile*> _tiles;
    ContainerFollow* _locale;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
