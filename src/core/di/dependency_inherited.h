#pragma once

#include "toolkit/scope.h"

#include <memory>

namespace qb {

struct Dependencies;

// Publishes the filled container to the views below its host. The container never changes, so there
// is nothing to follow: reading it connects nothing.
class DependencyInherited : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "Dependency";

    DependencyInherited(QWidget* host, std::shared_ptr<const Dependencies> dependencies);

    const Dependencies& dependencies() const { return *_dependencies; }

    // The container of the nearest scope; throws ScopeError without one.
    static const Dependencies& of(const QWidget* from);

private:
    std::shared_ptr<const Dependencies> _dependencies;
};

} // namespace qb
