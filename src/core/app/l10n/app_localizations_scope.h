#pragma once

#include "core/app/l10n/app_localizations.h"
#include "toolkit/scope.h"

namespace qb {

// Publishes the localisations in effect; the application view places it and swaps the set when the
// language changes. The host's locale follows, so the component kit, which sees no scope of ours,
// reads its texts from the widget locale.
class AppLocalizationsScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "AppLocalizations";

    AppLocalizationsScope(QWidget* host, const AppLocalizations& localizations);

    const AppLocalizations& localizations() const { return *_localizations; }
    // The language in effect above `from`; English where nothing publishes localisations.
    static Language languageAt(const QWidget* from);
    // Notifies only when it is another set.
    void setLocalizations(const AppLocalizations& localizations);

Q_SIGNALS:
    void localizationsChanged();

private:
    const AppLocalizations* _localizations;
};

} // namespace qb
