#pragma once

#include "core/di/loader/initialization_steps.h"
#include "core/utils/async/clock.h"

#include <QCoroTask>
#include <memory>

namespace qb {

struct Dependencies;

// Creates the container and runs the steps one after another, each awaited, timed and logged as
// "(<i>/<n>) <name> initialized in <ms>ms", then "initialized in <ms>ms" for the whole run, with a
// warning when that took more than 3 s. Fails with the error of the first step that fails; later steps
// do not run.
[[nodiscard]] QCoro::Task<std::shared_ptr<Dependencies>>
loadDependencies(InitializationSteps steps = initializationSteps(), Clock& clock = Clock::current());

} // namespace qb
