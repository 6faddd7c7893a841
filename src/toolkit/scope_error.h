#pragma once

#include <QString>
#include <stdexcept>

class QWidget;

namespace qb {

// A view looked up a scope that is not above it: a wiring fault of the view tree, not a runtime failure.
class ScopeError : public std::logic_error {
public:
    ScopeError(QString summary, QString text);

    // "No MailScope widget ancestor found."
    const QString& summary() const { return _summary; }
    // Every part, one per line.
    const QString& toString() const { return _text; }

private:
    QString _summary;
    QString _text;
};

// Throws the ScopeError for a missing scope named `scopeName` ("mail", "track lens", …) asked for by `from`.
[[noreturn]] void throwScopeError(const QWidget* from, const QString& scopeName);

} // namespace qb
