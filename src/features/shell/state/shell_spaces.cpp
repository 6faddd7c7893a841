#include "features/shell/state/shell_spaces.h"

#include "features/shell/state/space_navigator.h"

namespace qb {

ShellSpaces::ShellSpaces(PagePtr library, PagePtr mail, PagePtr profile)
    : _spaces{std::make_unique<SpaceNavigator>(std::move(library)), std::make_unique<SpaceNavigator>(std::move(mail)),
              std::make_unique<SpaceNavigator>(std::move(profile))}
{
}

ShellSpaces::~ShellSpaces() = default;

void ShellSpaces::dispose()
{
    for (const auto& space : _spaces)
        space->dispose();
}

} // namespace qb
