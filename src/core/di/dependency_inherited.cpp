#include "core/di/dependency_inherited.h"

#include "core/di/dependencies.h"

namespace qb {

DependencyInherited::DependencyInherited(QWidget* host, std::shared_ptr<const Dependencies> dependencies)
    : Scope(host, scopeName), _dependencies(std::move(dependencies))
{
}

const Dependencies& DependencyInherited::of(const QWidget* from)
{
    return scopeOf<DependencyInherited>(from).dependencies();
}

} // namespace qb
