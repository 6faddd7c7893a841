#include "support/memory_preferences.h"

#include "platform/preferences_error.h"

namespace qb {

std::optional<QVariant> MemoryPreferences::read(const QString& key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<> MemoryPreferences::write(QString key, QVariant value)
{
    throwIfFailing();
    _values.insert(key, value);
    co_return;
}

QCoro::Task<> MemoryPreferences::remove(QString key)
{
    throwIfFailing();
    _values.remove(key);
    co_return;
}

void MemoryPreferences::throwIfFailing() const
{
    if (_failing)
        throw PreferencesError(QStringLiteral("Cannot write the preferences (test store set to fail)"));
}

} // namespace qb
