#pragma once

#include "toolkit/scope.h"

namespace qb {

class ShellSpaces;

// Publishes the shell's spaces to the views below it; tells them only when other spaces are published.
class ShellSpacesScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "ShellSpaces";

    ShellSpacesScope(QWidget* host, ShellSpaces* spaces);

    ShellSpaces* spaces() const { return _spaces; }
    void setSpaces(ShellSpaces* spaces);

    static ShellSpaces& of(const QWidget* from);

Q_SIGNALS:
    void spacesChanged();

private:
    ShellSpaces* _spaces;
};

} // namespace qb
