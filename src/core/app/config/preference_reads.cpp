/*
 * Both reads pass the typed getter's result through one check, which tells an absent key from one
 * whose value does not fit.
 */
#include "core/app/config/preference_reads.h"

#include "core/app/config/preference_value_error.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

template <class T>
std::optional<T> checked(std::optional<T> value, const PreferencesStore& localStorage, const QString& key,
                         const char* expected)
{
    // An empty result alone is ambiguous, so the key's presence decides: if getInt gives none for
    // "theme_mode" while the key exists, this throws; if the key is absent, none is returned.
    if (!value && localStorage.contains(key))
        throw PreferenceValueError(key, QStringLiteral("does not hold %1").arg(QLatin1String(expected)));
    return value;
}

} // namespace

std::optional<int> PreferenceReads::intValue(const PreferencesStore& localStorage, const QString& key)
{
    return checked(localStorage.getInt(key), localStorage, key, "an integer");
}

std::optional<QString> PreferenceReads::stringValue(const PreferencesStore& localStorage, const QString& key)
{
    return checked(localStorage.getString(key), localStorage, key, "text");
}

} // namespace qb
