#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstring>
#include <optional>
#include <string_view>

namespace qb {

// Writes compact JSON straight into a byte array, byte for byte what `dump()` of the same value gives
// (UTF-8 kept, the same escapes), for answers too large to build as one value first. The caller writes a
// well-formed sequence: a key before each value inside an object, closes what it opened. The bytes follow
// what `out` held before; `out` holds them, and no more, once the outermost value is complete.
class JsonWriter {
public:
    explicit JsonWriter(QByteArray& out) : _out(out), _used(out.size()) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);

    void value(QStringView text);
    void value(std::string_view utf8);
    void value(qint64 number);
    void value(bool flag);
    void value(const char*) = delete; // would read as a flag

    // `key` and its value; nothing for an empty optional.
    template <class T> void field(std::string_view name, const T& v)
    {
        key(name);
        value(v);
    }
    template <class T> void fieldIfPresent(std::string_view name, const std::optional<T>& v)
    {
        if (v)
            field(name, *v);
    }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);
    void quoted(std::string_view utf8);
    void put(std::string_view bytes) { std::memcpy(grow(qsizetype(bytes.size())), bytes.data(), bytes.size()); }
    // Room for `bytes` more after what is written, to be filled through the pointer. Every write goes
    // through here: `out` is grown ahead, doubling, and cut to what was written once the outermost value is
    // complete, so a write is a copy, not a resize of the array.
    char* grow(qsizetype bytes)
    {
        const qsizetype at = _used;
        _used += bytes;
        if (_used > _room) [[unlikely]]
            makeRoom();
        return _data + at;
    }
    void makeRoom();
    // After a value: `out` is cut to what was written when that value was the outermost.
    void ended();

    QByteArray& _out;
    qsizetype _used;
    // `_out`'s bytes, written and ahead, while it is being written.
    char* _data = nullptr;
    qsizetype _room = 0;
    int _depth = 0;
    bool _first = true; // nothing written yet in the innermost open container
    bool _afterKey = false;
};

} // namespace qb
