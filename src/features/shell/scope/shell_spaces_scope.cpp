/*
 * Holds a pointer to spaces it does not own and signals when a different one is set.
 */
#include "features/shell/scope/shell_spaces_scope.h"

namespace qb {

ShellSpacesScope::ShellSpacesScope(QWidget* host, ShellSpaces* spaces) : Scope(host, scopeName), _spaces(spaces)
{
}

void ShellSpacesScope::setSpaces(ShellSpaces* spaces)
{
    if (spaces == _spaces)
        return;
    _spaces = spaces;
    Q_EMIT spacesChanged();
}

ShellSpaces& ShellSpacesScope::of(const QWidget* from)
{
    // Needs a scope above the widget that holds non-null spaces.
    return *scopeOf<ShellSpacesScope>(from).spaces();
}

} // namespace qb
