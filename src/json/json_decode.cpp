#include "json/json_decode.h"

#include "json/format_error.h"
#include "json/json_object_members.h"
#include "json/json_quick_reader.h"

namespace qb::Json {

namespace {

// Builds the tree of what the quick reader refused, refusing nesting past maxDepth. Objects gather their
// members as the quick reader does: nlohmann's own builder looks each key up with a scan of the object,
// which makes a wide object cost quadratic time.
class TreeBuilder {
public:
    explicit TreeBuilder(JsonValue& result) : _result(result) { _open.reserve(std::size_t(maxDepth)); }

    bool null() { return put(JsonValue(nullptr)); }
    bool boolean(bool value) { return put(JsonValue(value)); }
    bool number_integer(JsonValue::number_integer_t value) { return put(JsonValue(value)); }
    bool number_unsigned(JsonValue::number_unsigned_t value) { return put(JsonValue(value)); }
    bool number_float(JsonValue::number_float_t value, const JsonValue::string_t&) { return put(JsonValue(value)); }
    bool string(JsonValue::string_t& value) { return put(JsonValue(std::move(value))); }
    bool binary(JsonValue::binary_t& value) { return put(JsonValue(std::move(value))); }
    bool key(JsonValue::string_t& value)
    {
        _open.back().key = std::move(value);
        return true;
    }
    bool start_object(std::size_t) { return open(JsonValue::value_t::object); }
    bool end_object() { return close(_open.back().members.take()); }
    bool start_array(std::size_t) { return open(JsonValue::value_t::array); }
    bool end_array() { return close(std::move(_open.back().array)); }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        throw error;
    }

private:
    // One open container: an array is filled in place, an object's members wait for its end.
    struct Open {
        JsonValue array;
        ObjectMembers members;
        std::string key;
    };

    bool open(JsonValue::value_t kind)
    {
        if (int(_open.size()) >= maxDepth)
            throw FormatError(QStringLiteral("JSON nested deeper than %1 levels").arg(maxDepth));
        _open.emplace_back();
        if (kind == JsonValue::value_t::array)
            _open.back().array = JsonValue(JsonValue::value_t::array);
        return true;
    }
    bool close(JsonValue value)
    {
        _open.pop_back();
        return put(std::move(value));
    }
    bool put(JsonValue value)
    {
        if (_open.empty())
            _result = std::move(value);
        else if (_open.back().array.is_array())
            _open.back().array.get_ptr<JsonValue::array_t*>()->push_back(std::move(value));
        else
            _open.back().members.add(std::move(_open.back().key), std::move(value));
        return true;
    }

    JsonValue& _result;
    std::vector<Open> _open;
};

} // namespace

JsonValue decode(std::string_view text)
{
    if (std::optional<JsonValue> quick = readQuickly(text))
        return std::move(*quick);
    JsonValue result;
    TreeBuilder builder(result);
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
