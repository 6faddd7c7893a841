#pragma once

#include <QString>
#include <stdexcept>

namespace qb {

// A programming fault about one named argument, such as a JSON key of the wrong type.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(QString name, QString message);

    const QString& name() const { return _name; }
    const QString& message() const { return _message; }
    QString toString() const;

private:
    QString _name;
    QString _message;
};

} // namespace qb
