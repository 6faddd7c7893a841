/*
 * Keeps header fields in a list and searches it from the front, ignoring case. `set` holds each
 * name to one field, which is why `value` can stop at the first match.
 */
#include "http_middleware/http_headers.h"

#include <QStringList>

namespace qb {

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields)
{
    // Goes through `set`, so {"Accept", "a"} followed by {"accept", "b"} leaves the single field
    // "accept: b".
    for (const auto& [name, value] : fields)
        set(name, value);
}

std::optional<QString> HttpHeaders::value(QStringView name) const
{
    for (const auto& [n, v] : _fields) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}

void HttpHeaders::set(const QString& name, const QString& value)
{
    for (auto& field : _fields) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
            // The new spelling of the name replaces the old one too.
            field = {name, value};
            return;
        }
    }
    _fields.append({name, value});
}

void HttpHeaders::remove(QStringView name)
{
    _fields.removeIf([name](const Field& f) { return f.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QStringList HttpHeaders::names() const
{
    QStringList out;
    for (const auto& field : _fields)
        out << field.first;
    return out;
}

} // namespace qb
