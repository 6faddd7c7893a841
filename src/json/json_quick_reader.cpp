/*
 * Reads JSON by recursive descent over one cursor, _at, that moves forward through the text.
 * document() calls value(), which picks a reader by the first character; object() and array() call
 * value() again one level deeper. Every reader leaves the cursor just past what it took, so the
 * next one continues there. Whatever does not fit throws Refused, which readQuickly() turns into
 * an empty optional, so no partial tree gets out.
 */
#include "json/json_quick_reader.h"

#include "json/json_decode.h"
#include "json/json_object_members.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qb::Json {

namespace {

// Thrown inside the reader for anything it leaves to the full decoder.
struct Refused {};

// Good for one text: a Refused leaves the cursor and the depth buffers part-way, and readQuickly()
// drops the reader with them.
class QuickReader {
public:
    // Both buffer lists get their full length here and are not resized later, so a reference to
    // one entry stays valid while deeper containers use theirs.
    explicit QuickReader(std::string_view text)
        : _at(text.data()), _end(text.data() + text.size()), _members(maxDepth), _items(maxDepth)
    {
    }

    JsonValue document()
    {
        // The local hides the method of the same name within its own initialiser, hence this->.
        JsonValue value = this->value(0);
        skipSpace();
        // Only whitespace may follow the value, so "1 2" is refused here.
        if (_at != _end)
            throw Refused{};
        return value;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void skipSpace()
    {
        while (_at != _end && isSpace(*_at))
            ++_at;
    }
    // The end of the text counts as a refusal, so callers may use the character without their own
    // bounds check.
    char peek() const
    {
        if (_at == _end)
            throw Refused{};
        return *_at;
    }
    // Does not look at what follows the word: in "truex" the x is left for atEnd() or document()
    // to refuse.
    void expect(std::string_view word)
    {
        if (std::size_t(_end - _at) < word.size() || std::string_view(_at, word.size()) != word)
            throw Refused{};
        _at += word.size();
    }

    // `depth` counts the containers around the value, as the full decoder does.
    JsonValue value(int depth)
    {
        skipSpace();
        switch (peek()) {
        case '{':
            return object(depth);
        case '[':
            return array(depth);
        case '"':
            return JsonValue(string());
        case 't':
            expect("true");
            return JsonValue(true);
        case 'f':
            expect("false");
            return JsonValue(false);
        case 'n':
            expect("null");
            return JsonValue(nullptr);
        default:
            // Also takes characters that start no value, such as the ']' in "[1,]"; number()
            // refuses them.
            return number();
        }
    }

    // Members and items are gathered in a buffer of their depth, kept from container to container, and
    // moved into a value of the final size: growing each container one element at a time cost more
    // allocations than the values themselves.
    JsonValue object(int depth)
    {
        if (enter(depth, '}'))
            return JsonValue(JsonValue::value_t::object);
        // Must come after enter(), which has refused any depth that is not an index of the
        // buffers. Nested objects gather at depth + 1, and siblings find this entry emptied by
        // take().
        ObjectMembers& members = _members[std::size_t(depth)];
        do {
            skipSpace();
            // Also refuses a comma before the closing brace, as in {"a":1,}.
            if (peek() != '"')
                throw Refused{};
            std::string key = string();
            skipSpace();
            if (peek() != ':')
                throw Refused{};
            ++_at;
            JsonValue member = value(depth + 1);
            members.add(std::move(key), std::move(member));
        } while (!atEnd('}'));
        return members.take();
    }

    JsonValue array(int depth)
    {
        JsonValue result(JsonValue::value_t::array);
        if (enter(depth, ']'))
            return result;
        // Items wait here until their number is known, so the list below allocates once. The
        // buffer must be empty again on return, or the next array of this depth would start with
        // these items.
        std::vector<JsonValue>& items = _items[std::size_t(depth)];
        do
            items.push_back(value(depth + 1));
        while (!atEnd(']'));
        auto& list = *result.get_ptr<JsonValue::array_t*>();
        list.reserve(items.size());
        std::move(items.begin(), items.end(), std::back_inserter(list));
        items.clear();
        return result;
    }

    // Steps into a container; true when it closes at once.
    bool enter(int depth, char close)
    {
        // Depths 0 to 127 pass, so 128 nested containers are read and the 129th is refused.
        if (depth >= maxDepth)
            throw Refused{};
        // Steps over the opening bracket, which value() has already seen.
        ++_at;
        skipSpace();
        if (peek() != close)
            return false;
        ++_at;
        return true;
    }

    // After a member or an item: true past the container's end, false past the comma before the next one.
    bool atEnd(char close)
    {
        skipSpace();
        const char next = peek();
        // Taken before it is checked; a wrong character ends the whole read, so the cursor no
        // longer matters then.
        ++_at;
        if (next == close)
            return true;
        if (next != ',')
            throw Refused{};
        return false;
    }

    // Plain bytes are copied in runs; escapes and multi-byte sequences are checked as nlohmann checks them.
    std::string string()
    {
        // Both callers have seen the opening quote. From here, run marks the first byte not yet
        // copied to text.
        ++_at;
        std::string text;
        const char* run = _at;
        for (;;) {
            if (_at == _end)
                throw Refused{};
            // Unsigned, because a plain char may be signed and bytes from 0x80 up would then
            // compare below 0x20.
            const auto byte = static_cast<unsigned char>(*_at);
            if (byte == '"') {
                text.append(run, _at);
                ++_at;
                return text;
            }
            if (byte < 0x20)
                throw Refused{};
            if (byte == '\\') {
                text.append(run, _at);
                ++_at;
                escape(text);
                // The next run starts after the escape, whose decoded form is already in text.
                run = _at;
            } else if (byte < 0x80) {
                ++_at;
            } else {
                // Only moves the cursor; the sequence stays in the current run and is copied with
                // it.
                skipMultiByte(byte);
            }
        }
    }

    // The UTF-8 sequences of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
    void skipMultiByte(unsigned char lead)
    {
        // The range allowed for the next byte. Some leads narrow it for the second byte alone: E0
        // 80 80 would be an overlong form, ED A0 80 the surrogate U+D800, and F4 90 80 80 lies
        // past U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        int trailing = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Stray continuation bytes, the always overlong leads C0 and C1, and F5 and above.
            throw Refused{};
        }
        // _at is still on the lead, so the sequence needs trailing + 1 bytes.
        if (_end - _at <= trailing)
            throw Refused{};
        ++_at;
        for (int i = 0; i < trailing; ++i, ++_at) {
            const auto byte = static_cast<unsigned char>(*_at);
            if (byte < low || byte > high)
                throw Refused{};
            // From the third byte on, the full continuation range applies.
            low = 0x80;
            high = 0xBF;
        }
    }

    void escape(std::string& text)
    {
        const char c = peek();
        ++_at;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            text.push_back(c);
            return;
        case 'b':
            text.push_back('\b');
            return;
        case 'f':
            text.push_back('\f');
            return;
        case 'n':
            text.push_back('\n');
            return;
        case 'r':
            text.push_back('\r');
            return;
        case 't':
            text.push_back('\t');
            return;
        case 'u':
            appendUtf8(text, codePoint());
            return;
        default:
            throw Refused{};
        }
    }

    // After "\u": one code point, a surrogate pair taken together.
    char32_t codePoint()
    {
        const char32_t first = hex4();
        // A low surrogate cannot come first.
        if (first >= 0xDC00 && first <= 0xDFFF)
            throw Refused{};
        if (first < 0xD800 || first > 0xDBFF)
            return first;
        // A high surrogate must be followed at once by a second escape holding the low one.
        expect("\\u");
        const char32_t second = hex4();
        if (second < 0xDC00 || second > 0xDFFF)
            throw Refused{};
        // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    char32_t hex4()
    {
        // Checked once for all four digits, so the loop reads without a bounds check.
        if (_end - _at < 4)
            throw Refused{};
        char32_t value = 0;
        for (int i = 0; i < 4; ++i, ++_at) {
            const char c = *_at;
            value <<= 4;
            if (isDigit(c))
                value |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= char32_t(c - 'A' + 10);
            else
                throw Refused{};
        }
        return value;
    }

    // Splits the point into groups of 6 bits, lowest last: U+20AC becomes E2 82 AC. codePoint()
    // lets no lone surrogate through, so the text stays valid UTF-8.
    static void appendUtf8(std::string& text, char32_t point)
    {
        if (point < 0x80) {
            text.push_back(char(point));
        } else if (point < 0x800) {
            text.push_back(char(0xC0 | (point >> 6)));
            text.push_back(char(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            text.push_back(char(0xE0 | (point >> 12)));
            text.push_back(char(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(char(0x80 | (point & 0x3F)));
        } else {
            text.push_back(char(0xF0 | (point >> 18)));
            text.push_back(char(0x80 | ((point >> 12) & 0x3F)));
            text.push_back(char(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(char(0x80 | (point & 0x3F)));
        }
    }

    void skipDigits()
    {
        while (_at != _end && isDigit(*_at))
            ++_at;
    }

    // JSON's number grammar; a whole number fitting 64 bits keeps its kind (unsigned unless negative),
    // any other is a double, as nlohmann reads them.
    JsonValue number()
    {
        const char* start = _at;
        if (*_at == '-')
            ++_at;
        // A leading zero stands alone: "01" reads as 0 and leaves the 1 for the caller to refuse.
        if (peek() == '0')
            ++_at;
        else if (isDigit(peek()))
            skipDigits();
        else
            throw Refused{};
        // A fraction or an exponent makes the number a double even when its value is whole, as in
        // 1.0 or 1e2.
        bool whole = true;
        if (_at != _end && *_at == '.') {
            whole = false;
            ++_at;
            if (!isDigit(peek()))
                throw Refused{};
            skipDigits();
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            whole = false;
            ++_at;
            if (peek() == '+' || peek() == '-')
                ++_at;
            if (!isDigit(peek()))
                throw Refused{};
            skipDigits();
        }
        if (whole) {
            if (*start == '-') {
                JsonValue::number_integer_t n = 0;
                // On overflow control falls through to the double below: -9223372036854775809 no
                // longer fits and is read as floating point.
                if (std::from_chars(start, _at, n).ec == std::errc())
                    return JsonValue(n);
            } else {
                JsonValue::number_unsigned_t n = 0;
                if (std::from_chars(start, _at, n).ec == std::errc())
                    return JsonValue(n);
            }
        }
        double n = 0;
        // The grammar has been checked above, so a failure here means the range, as with 1e400.
        if (std::from_chars(start, _at, n).ec != std::errc() || !std::isfinite(n))
            throw Refused{};
        return JsonValue(n);
    }

    const char* _at;
    const char* _end;
    std::vector<ObjectMembers> _members;        // by depth
    std::vector<std::vector<JsonValue>> _items; // by depth
};

} // namespace

std::optional<JsonValue> readQuickly(std::string_view text)
{
    try {
        // Strings are copied out while reading, so the result does not refer to the text.
        return QuickReader(text).document();
    } catch (const Refused&) {
        // Only Refused is caught; other exceptions, such as a failed allocation, reach the caller.
        return std::nullopt;
    }
}

} // namespace qb::Json
