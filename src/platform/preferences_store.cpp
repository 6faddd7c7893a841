#include "platform/preferences_store.h"

#include "platform/ini_preferences.h"

#include <cmath>

namespace qb {

// Values come back from the file as text, so every read accepts the text form of its type as well
// as the typed value a store may still hold in memory.

std::optional<QString> PreferencesStore::getString(const QString& key) const
{
    const auto value = read(key);
    if (!value || !value->canConvert<QString>())
        return std::nullopt;
    return value->toString();
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const
{
    const auto value = read(key);
    if (!value)
        return std::nullopt;
    if (value->typeId() == QMetaType::Bool)
        return value->toBool();
    const QString text = value->toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<int> PreferencesStore::getInt(const QString& key) const
{
    const auto value = read(key);
    if (!value)
        return std::nullopt;
    if (value->typeId() == QMetaType::Int)
        return value->toInt();
    bool ok = false;
    const int number = value->toString().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// Not finite reads as absent: "nan" and "inf" parse, and NaN would pass every clamp after it.
std::optional<double> PreferencesStore::getDouble(const QString& key) const
{
    const auto value = read(key);
    if (!value)
        return std::nullopt;
    bool ok = value->typeId() == QMetaType::Double || value->typeId() == QMetaType::Int;
    const double number = ok ? value->toDouble() : value->toString().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QCoro::Task<> PreferencesStore::setString(QString key, QString value)
{
    return write(std::move(key), QVariant(std::move(value)));
}

QCoro::Task<> PreferencesStore::setBool(QString key, bool value)
{
    return write(std::move(key), QVariant(value));
}

QCoro::Task<> PreferencesStore::setInt(QString key, int value)
{
    return write(std::move(key), QVariant(value));
}

QCoro::Task<> PreferencesStore::setDouble(QString key, double value)
{
    return write(std::move(key), QVariant(value));
}

PreferencesStore& PreferencesStore::fallback()
{
    static IniPreferences store;
    return store;
}

} // namespace qb
