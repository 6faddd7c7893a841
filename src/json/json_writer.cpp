#include "json/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace qb {

namespace {

// The escape of one byte, or none when it stands as it is. UTF-8 sequences are all bytes ≥ 0x80, so
// escaping byte by byte escapes exactly the code points the dump escapes.
const char* escapeOf(unsigned char byte)
{
    static const char* const controls[0x20] = {
        "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
        "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
        "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
        "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f",
    };
    if (byte < 0x20)
        return controls[byte];
    if (byte == '"')
        return "\\\"";
    if (byte == '\\')
        return "\\\\";
    return nullptr;
}

// A UTF-16 unit that stands for itself in the dump's bytes.
bool plainAscii(char16_t unit)
{
    return unit >= 0x20 && unit < 0x80 && unit != '"' && unit != '\\';
}

} // namespace

void JsonWriter::beginObject()
{
    open('{');
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[');
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(std::string_view name)
{
    separate();
    quoted(name);
    put(":");
    _afterKey = true;
}

void JsonWriter::value(QStringView text)
{
    separate();
    // Most texts are plain ASCII: copied as they are checked, without a UTF-8 copy; the rest go back.
    char* to = grow(text.size() + 2);
    *to++ = '"';
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (!plainAscii(unit)) {
            _used -= text.size() + 2;
            const QByteArray utf8 = text.toUtf8();
            quoted(std::string_view(utf8.constData(), size_t(utf8.size())));
            ended();
            return;
        }
        *to++ = char(unit);
    }
    *to = '"';
    ended();
}

void JsonWriter::value(std::string_view utf8)
{
    separate();
    quoted(utf8);
    ended();
}

void JsonWriter::value(qint64 number)
{
    separate();
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    put(std::string_view(digits, size_t(written.ptr - digits)));
    ended();
}

void JsonWriter::value(bool flag)
{
    separate();
    put(flag ? "true" : "false");
    ended();
}

void JsonWriter::separate()
{
    if (_afterKey)
        _afterKey = false;
    else if (!_first)
        put(",");
    _first = false;
}

void JsonWriter::open(char bracket)
{
    separate();
    *grow(1) = bracket;
    _first = true;
    ++_depth;
}

void JsonWriter::close(char bracket)
{
    *grow(1) = bracket;
    _first = false;
    --_depth;
    ended();
}

void JsonWriter::ended()
{
    if (_depth == 0) {
        _out.truncate(_used);
        _room = _used;
    }
}

void JsonWriter::quoted(std::string_view utf8)
{
    put("\"");
    const char* plain = utf8.data();
    const char* const end = plain + utf8.size();
    for (const char* at = plain; at != end; ++at) {
        if (const char* escape = escapeOf(static_cast<unsigned char>(*at))) {
            put(std::string_view(plain, size_t(at - plain)));
            put(escape);
            plain = at + 1;
        }
    }
    put(std::string_view(plain, size_t(end - plain)));
    put("\"");
}

void JsonWriter::makeRoom()
{
    // Doubled exactly: Qt's own growth on top of a doubling would reach the sizes the allocator maps afresh,
    // and faults in, at every answer.
    if (_used > _out.capacity())
        _out.reserve(std::max({_used, 2 * _out.capacity(), qsizetype(256)}));
    _out.resize(_out.capacity());
    _data = _out.data();
    _room = _out.size();
}

} // namespace qb
