#include "json/json_decode.h"

#include "json/format_error.h"
#include "json/json_quick_reader.h"

namespace qb::Json {

namespace {

// The plain tree builder with a count of open containers: parsing through a callback costs twice as much
// on large answers. The count is the depth of the enclosing containers before a new one opens.
class DepthLimitedBuilder {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<JsonValue>;

    explicit DepthLimitedBuilder(JsonValue& result) : _builder(result) {}

    bool null() { return _builder.null(); }
    bool boolean(bool value) { return _builder.boolean(value); }
    bool number_integer(JsonValue::number_integer_t value) { return _builder.number_integer(value); }
    bool number_unsigned(JsonValue::number_unsigned_t value) { return _builder.number_unsigned(value); }
    bool number_float(JsonValue::number_float_t value, const JsonValue::string_t& text)
    {
        return _builder.number_float(value, text);
    }
    bool string(JsonValue::string_t& value) { return _builder.string(value); }
    bool binary(JsonValue::binary_t& value) { return _builder.binary(value); }
    bool key(JsonValue::string_t& value) { return _builder.key(value); }
    bool start_object(std::size_t length) { return open() && _builder.start_object(length); }
    bool end_object() { return close() && _builder.end_object(); }
    bool start_array(std::size_t length) { return open() && _builder.start_array(length); }
    bool end_array() { return close() && _builder.end_array(); }
    template <class Exception> bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        return _builder.parse_error(position, token, error);
    }

private:
    bool open()
    {
        if (_depth >= maxDepth)
            throw FormatError(QStringLiteral("JSON nested deeper than %1 levels").arg(maxDepth));
        ++_depth;
        return true;
    }
    bool close()
    {
        --_depth;
        return true;
    }

    Builder _builder;
    int _depth = 0;
};

} // namespace

JsonValue decode(std::string_view text)
{
    if (std::optional<JsonValue> quick = readQuickly(text))
        return std::move(*quick);
    JsonValue result;
    DepthLimitedBuilder builder(result);
    try {
        JsonValue::sax_parse(text, &builder);
    } catch (const JsonValue::exception& error) {
        throw FormatError(QString::fromUtf8(error.what()));
    }
    return result;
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
