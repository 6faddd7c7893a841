#pragma once

#include "json/argument_error.h"
#include "json/json_instances.h"

#include <QString>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

namespace qb {

using JsonValue = nlohmann::ordered_json;

// Typed reads of one key of a decoded JSON object. Every failure is an ArgumentError whose name is
// the key and whose message names the found and the expected type.
namespace Json {

// Tags for the two container kinds; reads of them refer to the value inside the map, never a copy
// (a nullable read gives a pointer, null when absent).
struct List {};
struct Map {};

// An integer that does not fit the type asked for is a wrong type, never a wrapped value.
bool fitsInteger(const JsonValue& value, qint64 min, qint64 max);

template <class T> struct Kind;
template <> struct Kind<QString> {
    using Result = QString;
    static constexpr const char* name = "String";
    static bool is(const JsonValue& v) { return v.is_string(); }
    static Result get(const JsonValue& v) { return QString::fromStdString(v.get_ref<const std::string&>()); }
};
template <> struct Kind<qint64> {
    using Result = qint64;
    static constexpr const char* name = "int";
    static bool is(const JsonValue& v)
    {
        return fitsInteger(v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    }
    static Result get(const JsonValue& v) { return v.get<qint64>(); }
};
template <> struct Kind<int> {
    using Result = int;
    static constexpr const char* name = "int";
    static bool is(const JsonValue& v)
    {
        return fitsInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    static Result get(const JsonValue& v) { return int(v.get<qint64>()); }
};
template <> struct Kind<bool> {
    using Result = bool;
    static constexpr const char* name = "bool";
    static bool is(const JsonValue& v) { return v.is_boolean(); }
    static Result get(const JsonValue& v) { return v.get<bool>(); }
};
template <> struct Kind<List> {
    using Result = const JsonValue&;
    static constexpr const char* name = "List<Object?>";
    static bool is(const JsonValue& v) { return v.is_array(); }
    static Result get(const JsonValue& v) { return v; }
};
template <> struct Kind<Map> {
    using Result = const JsonValue&;
    static constexpr const char* name = "Map<String, Object?>";
    static bool is(const JsonValue& v) { return v.is_object(); }
    static Result get(const JsonValue& v) { return v; }
};

template <class T> struct Read {
    using Result = typename Kind<T>::Result;
    static constexpr bool nullable = false;
    static constexpr bool byReference = std::is_reference_v<Result>;
    using Base = T;
};
template <class T> struct Read<std::optional<T>> {
    static constexpr bool byReference = std::is_reference_v<typename Kind<T>::Result>;
    using Result = std::conditional_t<byReference, const JsonValue*, std::optional<typename Kind<T>::Result>>;
    static constexpr bool nullable = true;
    using Base = T;
};

// The value under the key; null when the key is missing or the value is not an object.
const JsonValue& valueAt(const JsonValue& map, std::string_view key);
// "Null", "bool", "int", "double", "String", or the container type the decoder produced.
QString foundTypeName(const JsonValue& value);
[[noreturn]] void throwInvalidType(std::string_view key, const JsonValue& found, const char* expected);

// T is QString, qint64, int, bool, Json::List or Json::Map, or std::optional of one of them.
template <class T> typename Read<T>::Result call(const JsonValue& map, std::string_view key)
{
    using R = Read<T>;
    const JsonValue& value = valueAt(map, key);
    if constexpr (R::nullable) {
        if (value.is_null())
            return typename R::Result{};
    }
    if (!Kind<typename R::Base>::is(value))
        throwInvalidType(key, value, Kind<typename R::Base>::name);
    if constexpr (R::nullable && R::byReference)
        return &Kind<typename R::Base>::get(value);
    else
        return Kind<typename R::Base>::get(value);
}

// The converter's result for a value of kind J; otherwise the fallback's result, or the type error.
template <class T, class J = Map>
T parse(const JsonValue& map, std::string_view key, const std::function<T(const JsonValue&)>& converter,
        const std::function<T()>& fallback = {})
{
    const JsonValue& value = valueAt(map, key);
    if (Kind<J>::is(value))
        return converter(value);
    if (fallback)
        return fallback();
    throwInvalidType(key, value, Kind<J>::name);
}

template <class T>
T parseJson(const JsonValue& map, std::string_view key, const std::function<T(const JsonValue&)>& converter,
            const std::function<T()>& fallback = {})
{
    return parse<T, Map>(map, key, converter, fallback);
}

// Throws the list error, or returns false when a fallback should answer instead.
bool checkObjectList(const JsonValue& value, std::string_view key, bool hasFallback);

// The converter sees the whole list, and only when every element is a JSON object.
template <class T>
T parseJsonList(const JsonValue& map, std::string_view key, const std::function<T(const JsonValue&)>& converter,
                const std::function<T()>& fallback = {})
{
    const JsonValue& value = valueAt(map, key);
    if (!checkObjectList(value, key, bool(fallback)))
        return fallback();
    return converter(value);
}

} // namespace Json
} // namespace qb
