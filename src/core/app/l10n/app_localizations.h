#pragma once

#include "core/data/models/language.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace qb {

// The interface's texts in one language, one member per message. Views read the set in effect through
// of() and read their texts again on QEvent::LanguageChange.
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // The canonical locale name the plural rules follow: "en" or "ru".
    virtual QString localeName() const = 0;
    // What models are handed for their own localised labels.
    virtual Language language() const = 0;

    virtual QString mailEventWaiting(int count) const = 0;
    // `kind` "album" speaks of an album, any other of a track.
    virtual QString composerDuplicateOne(const QString& kind, const QString& name, const QString& stamp) const = 0;
    virtual QString profileLicensesCount(int count) const = 0;
    virtual QString inviteLinkUsageUnlimited(int count) const = 0;
    virtual QString libraryNewArrivals(int count) const = 0;
    virtual QString albumTrackCount(int count) const = 0;
    virtual QString inviteLimitUses(int count) const = 0;

    // The set published by the nearest AppLocalizationsScope; throws ScopeError without one.
    static const AppLocalizations& of(const QWidget* from);

    // Whether the locale's language is English or Russian.
    static bool isSupported(const QLocale& locale);
    // The supported locale in effect: the chosen one, else the first of the system's preferred languages
    // that is English or Russian, else English.
    static QLocale resolve(const std::optional<QLocale>& chosen,
                           const QStringList& preferredLanguages = QLocale::system().uiLanguages());
};

// The set for a supported locale; any other throws std::invalid_argument.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);

} // namespace qb
