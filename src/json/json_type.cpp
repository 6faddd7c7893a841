/*
 * Backs the typed reads of the header with the parts that do not depend on the type read.
 * valueAt() finds the value, fitsInteger() and checkObjectList() test it, and a mismatch becomes
 * an ArgumentError that names the key and the type found.
 */
#include "json/json_type.h"

namespace qb::Json {

namespace {

const JsonValue& nullValue()
{
    // One shared null that lives as long as the program, so valueAt() can return a reference even
    // when nothing was found.
    static const JsonValue null;
    return null;
}

QString quotedKey(std::string_view key)
{
    return QLatin1Char('"') + QString::fromUtf8(key.data(), qsizetype(key.size())) + QLatin1Char('"');
}

QString keyName(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace

const JsonValue& valueAt(const JsonValue& map, std::string_view key)
{
    // A non-object, a missing key and an explicit null all look the same to the caller.
    if (!map.is_object())
        return nullValue();
    const auto it = map.find(key);
    return it == map.end() ? nullValue() : *it;
}

bool fitsInteger(const JsonValue& value, qint64 min, qint64 max)
{
    // Must come first: is_number_integer() is also true for unsigned values, and reading 2^63 or
    // more as qint64 would wrap. Nothing here is below zero, so min is not consulted; this relies
    // on min <= 0 <= max.
    if (value.is_number_unsigned())
        return value.get<quint64>() <= quint64(max);
    if (!value.is_number_integer())
        return false;
    const qint64 n = value.get<qint64>();
    return n >= min && n <= max;
}

QString foundTypeName(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::value_t::null:
        return QStringLiteral("Null");
    case JsonValue::value_t::boolean:
        return QStringLiteral("bool");
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
        return QStringLiteral("int");
    case JsonValue::value_t::number_float:
        return QStringLiteral("double");
    case JsonValue::value_t::string:
        return QStringLiteral("String");
    case JsonValue::value_t::array:
        return QStringLiteral("List<dynamic>");
    case JsonValue::value_t::object:
        return QStringLiteral("Map<String, dynamic>");
    default:
        return QStringLiteral("Object");
    }
}

void throwInvalidType(std::string_view key, const JsonValue& found, const char* expected)
{
    // arg() with several arguments replaces them in one pass, so a "%2" inside the key stays as it
    // is.
    throw ArgumentError(keyName(key), QStringLiteral("Invalid type of key %1 — %2, expected %3")
                                          .arg(quotedKey(key), foundTypeName(found), QLatin1String(expected)));
}

bool checkObjectList(const JsonValue& value, std::string_view key, bool hasFallback)
{
    if (!value.is_array()) {
        // False is returned only when there is a fallback, so parseJsonList() can call it without
        // a check.
        if (hasFallback)
            return false;
        throw ArgumentError(
            keyName(key),
            QStringLiteral("Invalid type of key %1 — %2, expected List").arg(quotedKey(key), foundTypeName(value)));
    }
    // An empty array passes. One element of another type rejects the whole list: a string in
    // second place under "tags" is reported as "tags[1]".
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i].is_object())
            continue;
        if (hasFallback)
            return false;
        throw ArgumentError(keyName(key), QStringLiteral("Invalid element at \"%1[%2]\" — %3, expected a JSON object")
                                              .arg(keyName(key), QString::number(i), foundTypeName(value[i])));
    }
    return true;
}

} // namespace qb::Json
