#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

namespace qb {

// Writes compact JSON straight into a byte array, byte for byte what `dump()` of the same value gives
// (UTF-8 kept, the same escapes), for answers too large to build as one value first. The caller writes a
// well-formed sequence: a key before each value inside an object, closes what it opened.
class JsonWriter {
public:
    explicit JsonWriter(QByteArray& out) : _out(out) {}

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
    void put(std::string_view bytes);
    // Room for `bytes` more at the end, to be filled through the pointer. Every write goes through here:
    // growing by resizing reallocates in place, where appending would copy megabytes at each regrowth.
    char* grow(qsizetype bytes);

    QByteArray& _out;
    bool _first = true; // nothing written yet in the innermost open container
    bool _afterKey = false;
};

} // namespace qb
