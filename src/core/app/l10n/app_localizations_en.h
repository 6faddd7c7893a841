/*
 * Declares the English set of interface texts. It holds no data, so one const instance can serve
 * every view, and a message added as pure virtual to the base must be overridden here before the
 * class can be instantiated.
 */
#pragma once

#include "core/app/l10n/app_localizations.h"

namespace qb {

class AppLocalizationsEn final : public AppLocalizations {
public:
    QString localeName() const override;
    Language language() const override;

    QString mailEventWaiting(int count) const override;
    QString composerDuplicateOne(const QString& kind, const QString& name, const QString& stamp) const override;
    QString profileLicensesCount(int count) const override;
    QString inviteLinkUsageUnlimited(int count) const override;
    QString libraryNewArrivals(int count) const override;
    QString albumTrackCount(int count) const override;
    QString inviteLimitUses(int count) const override;
};

} // namespace qb
