#include "json/json_writer.h"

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

bool plainAscii(QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || unit >= 0x80 || unit == '"' || unit == '\\')
            return false;
    }
    return true;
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
    if (plainAscii(text)) {
        // Most texts are plain ASCII: written without a UTF-8 copy.
        char* to = grow(text.size() + 2);
        *to++ = '"';
        for (const QChar c : text)
            *to++ = char(c.unicode());
        *to = '"';
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    quoted(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void JsonWriter::value(std::string_view utf8)
{
    separate();
    quoted(utf8);
}

void JsonWriter::value(qint64 number)
{
    separate();
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    put(std::string_view(digits, size_t(written.ptr - digits)));
}

void JsonWriter::value(bool flag)
{
    separate();
    put(flag ? "true" : "false");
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
}

void JsonWriter::close(char bracket)
{
    *grow(1) = bracket;
    _first = false;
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

void JsonWriter::put(std::string_view bytes)
{
    std::memcpy(grow(qsizetype(bytes.size())), bytes.data(), bytes.size());
}

char* JsonWriter::grow(qsizetype bytes)
{
    const qsizetype at = _out.size();
    _out.resize(at + bytes);
    return _out.data() + at;
}

} // namespace qb
