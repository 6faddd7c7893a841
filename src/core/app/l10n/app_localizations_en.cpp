/*
 * Builds the English interface texts. Messages with a count pass their forms through
 * pluralEnglish, which fixes the language for the shared plural rules, and the remaining message
 * is joined from its parts. A form left out of the braces keeps its default in PluralForms.
 */
#include "core/app/l10n/app_localizations_en.h"

#include "core/utils/formatting/plural_rules.h"

namespace qb {

namespace {

QString pluralEnglish(int count, const PluralForms& forms)
{
    return pluralText(count, Language::en, forms);
}

} // namespace

QString AppLocalizationsEn::localeName() const
{
    return QStringLiteral("en");
}

Language AppLocalizationsEn::language() const
{
    return Language::en;
}

QString AppLocalizationsEn::mailEventWaiting(int count) const
{
    // The wording is the same for one and for many, so other is the only form needed.
    return pluralEnglish(count, {.other = QStringLiteral("%1 unanswered")});
}

QString AppLocalizationsEn::composerDuplicateOne(const QString& kind, const QString& name, const QString& stamp) const
{
    const QString what = kind == QLatin1String("album") ? QStringLiteral("This album") : QStringLiteral("This track");
    // Joined with + and not with arg(), so a name that itself contains "%1" comes out unchanged.
    return what + QStringLiteral(" already went out to ") + name + QStringLiteral(" - ") + stamp;
}

QString AppLocalizationsEn::profileLicensesCount(int count) const
{
    // The digit can be written out because the English one form covers the count 1 alone; a
    // language whose one form also covers 21 needs %1 here.
    return pluralEnglish(count, {.one = QStringLiteral("1 license"), .other = QStringLiteral("%1 licenses")});
}

QString AppLocalizationsEn::inviteLinkUsageUnlimited(int count) const
{
    return pluralEnglish(count,
                         {.one = QStringLiteral("%1 use, no limit"), .other = QStringLiteral("%1 uses, no limit")});
}

QString AppLocalizationsEn::libraryNewArrivals(int count) const
{
    return pluralEnglish(count, {.one = QStringLiteral("%1 new track"), .other = QStringLiteral("%1 new tracks")});
}

QString AppLocalizationsEn::albumTrackCount(int count) const
{
    return pluralEnglish(count, {.one = QStringLiteral("%1 track"), .other = QStringLiteral("%1 tracks")});
}

QString AppLocalizationsEn::inviteLimitUses(int count) const
{
    return pluralEnglish(count, {.one = QStringLiteral("%1 person"), .other = QStringLiteral("%1 people")});
}

} // namespace qb
