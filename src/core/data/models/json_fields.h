#pragma once

#include "core/data/models/enum_names.h"
#include "core/data/models/timestamp.h"
#include "json/json_type.h"

#include <QString>
#include <optional>
#include <type_traits>

namespace qb {

// Field helpers shared by the model readers and writers (writers omit empty optional keys).
inline JsonValue toJsonText(const QString& text)
{
    return text.toStdString();
}

// Times always travel as UTC text, whatever zone they are held in.
inline JsonValue toJsonTime(const Timestamp& time)
{
    return toJsonText(time.toUtcIso8601());
}

template <class E>
requires std::is_enum_v<E> JsonValue toJsonName(E value)
{
    return toJsonText(toName(value));
}

inline void putIfPresent(JsonValue& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object[key] = toJsonText(*value);
}

inline void putIfPresent(JsonValue& object, const char* key, const std::optional<qint64>& value)
{
    if (value)
        object[key] = *value;
}

inline void putIfPresent(JsonValue& object, const char* key, const std::optional<Timestamp>& value)
{
    if (value)
        object[key] = toJsonTime(*value);
}

template <class E>
requires std::is_enum_v<E>
void putIfPresent(JsonValue& object, const char* key, const std::optional<E>& value)
{
    if (value)
        object[key] = toJsonName(*value);
}

inline void putIfTrue(JsonValue& object, const char* key, bool value)
{
    if (value)
        object[key] = true;
}

// How a read time is held: as the text gives it, or converted to local time.
enum class ReadZone { asGiven, local };

inline Timestamp parseTimeIn(const QString& text, ReadZone zone)
{
    const Timestamp time = Timestamp::parseOrThrow(text);
    return zone == ReadZone::local ? time.toLocal() : time;
}

// A required ISO-8601 key: the JSON reader's error when missing, a FormatError when not a time.
inline Timestamp readTime(const JsonValue& json, std::string_view key, ReadZone zone = ReadZone::asGiven)
{
    return parseTimeIn(Json::call<QString>(json, key), zone);
}

inline std::optional<Timestamp> readOptionalTime(const JsonValue& json, std::string_view key,
                                                 ReadZone zone = ReadZone::asGiven)
{
    const auto text = Json::call<std::optional<QString>>(json, key);
    if (!text)
        return std::nullopt;
    return parseTimeIn(*text, zone);
}

// An optional ISO-8601 key that forgives what is not a time: none for that, as for a missing key. A value
// that is not text still fails. The time is held as local time.
inline std::optional<Timestamp> readLenientLocalTime(const JsonValue& json, std::string_view key)
{
    const auto text = Json::call<std::optional<QString>>(json, key);
    const auto time = text ? Timestamp::parse(*text) : std::nullopt;
    if (!time)
        return std::nullopt;
    return time->toLocal();
}

} // namespace qb
