/*
 * Builds the Russian interface texts, with the same messages as the English set. Counted messages
 * go through pluralRussian, which fixes the language for the shared plural rules; Russian needs up
 * to three forms for whole numbers, chosen by the last digits and not by the size of the count.
 */
#include "core/app/l10n/app_localizations_ru.h"

#include "core/utils/formatting/plural_rules.h"

namespace qb {

namespace {

QString pluralRussian(int count, const PluralForms& forms)
{
    return pluralText(count, Language::ru, forms);
}

} // namespace

QString AppLocalizationsRu::localeName() const
{
    return QStringLiteral("ru");
}

Language AppLocalizationsRu::language() const
{
    return Language::ru;
}

QString AppLocalizationsRu::mailEventWaiting(int count) const
{
    // These words do not change with the number, so one form serves all counts.
    return pluralRussian(count, {.other = QStringLiteral("%1 без ответа")});
}

QString AppLocalizationsRu::composerDuplicateOne(const QString& kind, const QString& name, const QString& stamp) const
{
    const QString what = kind == QLatin1String("album") ? QStringLiteral("Этот альбом") : QStringLiteral("Этот трек");
    return what + QStringLiteral(" уже уходил к ") + name + QStringLiteral(" - ") + stamp;
}

QString AppLocalizationsRu::profileLicensesCount(int count) const
{
    // The one form also covers 21 and 31, so it must carry %1 and not a written 1. Few serves 2 to
    // 4 and 22 to 24. No many form is passed, so the wording for 5 or 11, "5 лицензий", stands
    // under other.
    return pluralRussian(count, {.one = QStringLiteral("%1 лицензия"),
                                 .few = QStringLiteral("%1 лицензии"),
                                 .other = QStringLiteral("%1 лицензий")});
}

QString AppLocalizationsRu::inviteLinkUsageUnlimited(int count) const
{
    // The ending is added after the form is chosen, so it follows the zero wording too: "Не
    // использована, без лимита".
    return pluralRussian(count, {.zero = QStringLiteral("Не использована"),
                                 .one = QStringLiteral("%1 использование"),
                                 .few = QStringLiteral("%1 использования"),
                                 .other = QStringLiteral("%1 использований")}) +
           QStringLiteral(", без лимита");
}

QString AppLocalizationsRu::libraryNewArrivals(int count) const
{
    // By the Russian plural rules 21 takes one, 3 takes few and 5 takes many; other belongs to
    // fractions, hence its different ending from many.
    return pluralRussian(count, {.one = QStringLiteral("%1 новый трек"),
                                 .few = QStringLiteral("%1 новых трека"),
                                 .many = QStringLiteral("%1 новых треков"),
                                 .other = QStringLiteral("%1 новых трека")});
}

QString AppLocalizationsRu::albumTrackCount(int count) const
{
    return pluralRussian(
        count,
        {.one = QStringLiteral("%1 трек"), .few = QStringLiteral("%1 трека"), .other = QStringLiteral("%1 треков")});
}

QString AppLocalizationsRu::inviteLimitUses(int count) const
{
    // The one and many words look alike but few differs: 1 человек, 3 человека, 5 человек.
    return pluralRussian(count, {.one = QStringLiteral("%1 человек"),
                                 .few = QStringLiteral("%1 человека"),
                                 .many = QStringLiteral("%1 человек"),
                                 .other = QStringLiteral("%1 человека")});
}

} // namespace qb
