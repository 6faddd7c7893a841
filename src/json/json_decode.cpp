#include "json/json_decode.h"

#include "json/format_error.h"

namespace qb::Json {

JsonValue decode(std::string_view text)
{
    // The callback sees the depth of the enclosing containers before a new one opens.
    const JsonValue::parser_callback_t limitDepth = [](int depth, JsonValue::parse_event_t event, JsonValue&) {
        const bool opens =
            event == JsonValue::parse_event_t::object_start || event == JsonValue::parse_event_t::array_start;
        if (opens && depth >= maxDepth)
            throw FormatError(QStringLiteral("JSON nested deeper than %1 levels").arg(maxDepth));
        return true;
    };
    try {
        return JsonValue::parse(text, limitDepth);
    } catch (const JsonValue::exception& error) {
        throw FormatError(QString::fromUtf8(error.what()));
    }
}

JsonValue decodeOrDiscarded(std::string_view text)
{
    try {
        return decode(text);
    } catch (const FormatError&) {
        return JsonValue(JsonValue::value_t::discarded);
    }
}

} // namespace qb::Json
