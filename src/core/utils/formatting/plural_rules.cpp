#include "core/utils/formatting/plural_rules.h"

namespace qb {

PluralCategory pluralCategory(qint64 n, Language language)
{
    if (language == Language::en)
        return n == 1 ? PluralCategory::one : PluralCategory::other;
    const qint64 mod10 = n % 10;
    const qint64 mod100 = n % 100;
    if (mod10 == 1 && mod100 != 11)
        return PluralCategory::one;
    if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14))
        return PluralCategory::few;
    return PluralCategory::many;
}

namespace {

const QString& chooseForm(qint64 n, Language language, const PluralForms& forms)
{
    if (n == 0 && forms.zero)
        return *forms.zero;
    if (n == 1 && forms.one)
        return *forms.one;
    const std::optional<QString>* form = nullptr;
    switch (pluralCategory(n, language)) {
    case PluralCategory::one:
        form = &forms.one;
        break;
    case PluralCategory::few:
        form = &forms.few;
        break;
    case PluralCategory::many:
        form = &forms.many;
        break;
    case PluralCategory::other:
        break;
    }
    return form && *form ? **form : forms.other;
}

} // namespace

QString pluralText(qint64 n, Language language, const PluralForms& forms)
{
    QString text = chooseForm(n, language, forms);
    return text.replace(QLatin1String("%1"), QString::number(n));
}

} // namespace qb
