#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace qb {

// Header fields in the order they were set; names compare without regard to ASCII case.
class HttpHeaders {
public:
    using Field = std::pair<QString, QString>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields);

    std::optional<QString> value(QStringView name) const;
    bool contains(QStringView name) const { return value(name).has_value(); }
    // Replaces a field of the same name (in its place) or appends a new one.
    void set(const QString& name, const QString& value);
    void remove(QStringView name);

    const QList<Field>& fields() const { return _fields; }
    QStringList names() const;
    bool isEmpty() const { return _fields.isEmpty(); }
    qsizetype size() const { return _fields.size(); }
    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }

    bool operator==(const HttpHeaders&) const = default;

private:
    QList<Field> _fields;
};

} // namespace qb
