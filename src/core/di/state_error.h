#pragma once

#include <QString>
#include <stdexcept>

namespace qb {

// A set-once field used out of turn: read before it was set, or set a second time. A wiring fault of
// start-up, not a runtime failure.
class StateError : public std::logic_error {
public:
    // "Field 'api' has not been initialized."
    static StateError notInitialized(const char* field);
    // "Field 'api' has already been initialized."
    static StateError alreadyInitialized(const char* field);

    const QString& field() const { return _field; }

private:
    StateError(QString field, const QString& message);

    QString _field;
};

} // namespace qb
