#pragma once

#include "core/data/models/timestamp.h"
#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// Field helpers shared by the model readers and writers (writers omit empty optional keys).
inline JsonValue toJsonText(const QString& text)
{
    return text.toStdString();
}

inline void putIfPresent(JsonValue& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object[key] = value->toStdString();
}

inline void putIfPresent(JsonValue& object, const char* key, const std::optional<qint64>& value)
{
    if (value)
        object[key] = *value;
}

inline void putIfPresent(JsonValue& object, const char* key, const std::optional<Timestamp>& value)
{
    if (value)
        object[key] = value->toUtcIso8601().toStdString();
}

inline void putIfTrue(JsonValue& object, const char* key, bool value)
{
    if (value)
        object[key] = true;
}

// A required ISO-8601 key: the JSON reader's error when missing, a FormatError when not a time.
inline Timestamp readTime(const JsonValue& json, std::string_view key)
{
    return Timestamp::parseOrThrow(Json::call<QString>(json, key));
}

inline std::optional<Timestamp> readOptionalTime(const JsonValue& json, std::string_view key)
{
    const auto text = Json::call<std::optional<QString>>(json, key);
    if (!text)
        return std::nullopt;
    return Timestamp::parseOrThrow(*text);
}

} // namespace qb
