#pragma once

#include "core/di/loader/startup_sources.h"

#include <QCoroTask>
#include <memory>

namespace qb {

struct Dependencies;

// "Stores": the token storage, the response store (cleared when the wire schema changed), the sign-in
// gateway of the environment, the HTTP factory, the REST client, the draft store, the local traces and
// the application version.
[[nodiscard]] QCoro::Task<> storesStep(std::shared_ptr<Dependencies> dependencies, StartupSources sources);

} // namespace qb
